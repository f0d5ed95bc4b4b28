// @ts-check
// A reader answers a form spread over two tabs, an accordion item and a dialog with a real pointer and keyboard,
// closes every pane again and submits: the record the stand-in stored holds every field, and the list shows it once.
import assert from 'node:assert/strict';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { Person } from '../lib/person.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

const START = 'app://localhost/';

const FORM = `Tell us about the trip.

<Tabs id="trip">
<Tabs.Item label="Who">

<Input.Text name="leader" label="Leader" required />

</Tabs.Item>
<Tabs.Item label="Where" value="where">

<Input.Text name="place" label="Place" />

</Tabs.Item>
</Tabs>

<Accordion id="extras">
<Accordion.Item label="Food" value="food">

<Input.Text name="food" label="Food" required />

</Accordion.Item>
</Accordion>

<Dialog label="Notes">

<Input.Text name="notes" label="Notes" />

</Dialog>

<Submit id="trip-form" label="Send" />`;

const field = (/** @type {string} */ name) => `[data-testid="InputField.${name}"] [data-testid="text-input"]`;

/** A script answering whether a person pointing at the element's centre would hit it (it has settled in view). */
const underPointer = (/** @type {string} */ selector) => `const el = document.querySelector('${selector}');
  const r = el?.getBoundingClientRect();
  if (!r || r.width === 0) return false;
  const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  return !!top && (top === el || el.contains(top));`;

test('a reader fills fields in two tabs, an accordion and a dialog, closes them and submits every field', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', {
    name: 'Trip form',
    content: FORM,
    login: 'writer@velkora.test',
    accessScope: 'ANYONE',
    status: 'PUBLISHED',
  });
  const session = await h.launch();
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 900 }).catch(() => {});
  // Before signing in, while the program's window is the only one on the display.
  const person = await Person.at(h, session);
  await signInThroughBrowser(h, session);
  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  await session.waitForScript('the trip form', `return !!${byTestId('Submit.Button')} && !!document.querySelector('${field('leader')}');`, 60_000);
  await painted(session);

  await person.click('[data-testid="Dialog.Trigger"]');
  await session.waitForScript('the dialog open', underPointer(field('notes')), 15_000);
  await person.click(field('notes'));
  await person.type('Bring a map');
  await person.press('Escape');
  await session.waitForScript('the dialog closed', `return !document.querySelector('dialog[open] ${field('notes')}');`, 15_000);

  await person.click(field('leader'));
  await person.type('Ada');
  await person.click('[data-testid="Tabs.Tab:where"]');
  await session.waitForScript('the second tab open', underPointer(field('place')), 15_000);
  await person.click(field('place'));
  await person.type('The coast');
  // Back to the first tab: the second closes with what was typed in it.
  await person.click('[data-testid="Tabs.Tab:0"]');

  // The accordion item was never opened: its required field stops the first press and opens it at its message.
  await person.click('[data-testid="Submit.Button"]');
  const message = await session.waitForScript(
    'the food item open at its message',
    `const item = ${byTestId('AccordionItem.Content:food')};
     return item && item.getBoundingClientRect().height > 0 && ${byTestId('InputField.food.Error')}?.textContent;`,
    15_000,
  );
  assert.equal(message, 'This field is required');
  await person.click(field('food'));
  await person.type('Oats');
  // Closed again from its title, not its chevron.
  await person.click('[data-testid="AccordionItem.Title:food"]');
  await session.waitForScript('the food item closed', `return !${byTestId('AccordionItem.Content:food')};`, 15_000);

  await person.click('[data-testid="Submit.Button"]');
  const stored = await session.waitForScript(
    'the record the service stored',
    `return document.querySelectorAll('[data-testid^="Submit.Row."]').length > 0 &&
       ![...document.querySelectorAll('[data-testid^="Submit.Row."]')].some((row) => row.getAttribute('data-testid').endsWith('-optimistic'));`,
    30_000,
  );
  assert.equal(stored, true);
  const records = await h.devservice.call('GET', `/docs/${docId}/interactions?componentId=trip-form`);
  assert.deepEqual(
    records.map((/** @type {{ content: unknown }} */ record) => record.content),
    [{ kind: 'submit', values: { leader: 'Ada', place: 'The coast', food: 'Oats', notes: 'Bring a map' } }],
  );
  // One press, one record, one row; and it stays one once the lists are fetched again.
  await painted(session);
  const rows = await session.execute(`return document.querySelectorAll('[data-testid^="Submit.Row."]').length;`);
  assert.equal(rows, 1);
  await h.saveScreenshot(session, 'trip form submitted');
}, { timeoutMs: 240_000 });
