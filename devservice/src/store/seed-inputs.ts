// A sign-up form over most input kinds, for readers filling in and submitting a document's fields.
import type { Store } from './database.ts';
import type { SeedDoc } from './seed-doc.ts';

export const INPUTS_SEED = {
  workshop: 'doc_workshop_signup',
  submit: 'workshop-signup',
} as const;

const WORKSHOP = `Sign up for the spring pottery workshop. We keep your answers so you can come back and change them.

<Input.Text name="fullName" label="Full name" required />

<Input.Number name="age" label="Age" minimum={16} maximum={99} />

<Input.Counter name="seats" label="Seats" value={1} minimum={1} maximum={4} />

<Input.Slider name="wheelMinutes" label="Wheel minutes" minimum={10} maximum={40} step={5} />

<Input.Select name="session" label="Session" options={["Morning", "Evening"]} />

<Input.Checklist name="extras" label="Extras" options={["Apron", "Clay pack", "Glazing"]} />

<Input.Checkbox name="newsletter" label="Send me the newsletter" />

<Input.Rating name="experience" label="Your experience with clay" stars={5} />

<Input.Date name="arrival" label="Arrival" />

<Input.Signature name="signature" label="Signature" />

<Submit id="${INPUTS_SEED.submit}" label="Sign up" />`;

export function seedInputs(store: Store, doc: SeedDoc, owner: string): void {
  doc(store, { id: INPUTS_SEED.workshop, userId: owner, name: 'Pottery Workshop Sign-up', slug: 'pottery-workshop-sign-up', summary: 'Spring sessions.', tags: ['form'], listedPublicly: false, content: WORKSHOP }, 3);
}
