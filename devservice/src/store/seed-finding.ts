// Data for finding and sharing documents: a tag with a slash and a person nobody follows yet; on request of a
// test, a form whose private upload only its owner may download.
import type { Store } from './database.ts';
import type { DocRecord } from './records.ts';

export const FINDING_SEED = {
  newcomer: 'user_noorhaddad',
  docs: { garden: 'doc_finding_garden', signup: 'doc_finding_signup' },
  tag: 'kitchen/garden',
  upload: 'up_finding_consent.pdf',
} as const;

/** The bytes of the private upload, so a download can be checked end to end. */
export const FINDING_UPLOAD_TEXT = '%PDF-1.4 signed consent form\n';

const DOC_DEFAULTS: Omit<DocRecord, 'id' | 'userId' | 'name' | 'content' | 'created' | 'modified'> = {
  projectId: null, deviceId: null, summary: null, tags: [], slug: null, category: null, subCategory: null, status: 'PUBLISHED',
  accessScope: 'ANYONE', listedPublicly: true, featured: false, template: false, commentsDisabled: false, savesDisabled: false,
  language: 'EN', avatar: null, cover: null, collections: [], deleted: null,
};

const insertDoc = (store: Store, fields: Pick<DocRecord, 'id' | 'userId' | 'name' | 'content' | 'created' | 'modified'> & Partial<DocRecord>): void => {
  const record = store.docs.insert({ ...DOC_DEFAULTS, ...fields });
  store.pages.insert({ id: `page_${record.id}_root`, docId: record.id, parentPageId: null, name: record.name, slug: '', summary: null, content: record.content, position: 0, isRoot: true, created: record.created, modified: record.modified });
};

export function seedFinding(store: Store, ago: (hours: number) => string): void {
  store.users.insert({
    id: FINDING_SEED.newcomer, name: 'Noor Haddad', username: 'noor', email: 'noor@velkora.test', phoneNumber: null, description: 'Grows herbs on a small balcony.\nWrites about it at https://noor.example/balcony.',
    lastOnline: ago(2), isOrganization: false, subscriptionEnabled: false, subscriptionPrice: null, subscriptionInterval: null, servicePlan: null, currency: 'USD',
    zoneinfo: 'Europe/Lisbon', googleSub: null, appleSub: null, avatar: null, cover: null, created: ago(900), deleted: null,
  });
  insertDoc(store, { id: FINDING_SEED.docs.garden, userId: FINDING_SEED.newcomer, name: 'Balcony Herb Garden', slug: 'balcony-herb-garden', summary: 'Basil, mint and thyme in pots.', tags: [FINDING_SEED.tag, 'herbs'], content: 'Three pots, one sunny rail.', created: ago(29), modified: ago(5) });
}

/** A restricted sign-up form of `owner` with one submission by `submitter` that carries a private upload. */
export function addSignupForm(store: Store, people: { owner: string; submitter: string }): { docId: string; uploadId: string } {
  const created = new Date().toISOString();
  store.transaction(() => {
    insertDoc(store, { id: FINDING_SEED.docs.signup, userId: people.owner, name: 'Workshop Sign-up', slug: 'workshop-sign-up', summary: 'Places for the spring workshop.', accessScope: 'RESTRICTED', listedPublicly: false, content: 'Sign up with your consent form.', created, modified: created });
    store.uploads.insert({
      id: FINDING_SEED.upload, mimeType: 'application/pdf', access: 'PRIVATE', docId: FINDING_SEED.docs.signup, fieldName: 'consent', originalName: 'consent-form.pdf',
      extension: 'pdf', userId: people.submitter, deviceId: null, bytes: Buffer.from(FINDING_UPLOAD_TEXT), created,
    });
    store.interactions.insert({
      id: 'int_finding_signup', docId: FINDING_SEED.docs.signup, componentId: 'signup-form', userId: people.submitter, deviceId: null, private: true,
      content: { kind: 'submit', values: { name: 'Wren Writer', consent: { id: FINDING_SEED.upload, private: true, originalName: 'consent-form.pdf', name: FINDING_SEED.upload } } },
      created, modified: created,
    });
  });
  return { docId: FINDING_SEED.docs.signup, uploadId: FINDING_SEED.upload };
}
