// How the seed's parts add a document: the seed owns the helper and hands it to each part, so no part imports the seed.
import type { Store } from './database.ts';
import type { DocRecord } from './records.ts';

/** Adds a document to the seeded store, its times counted back from the seed's start. */
export type SeedDoc = (store: Store, fields: Partial<DocRecord> & Pick<DocRecord, 'id' | 'name' | 'content'>, hoursAgo: number) => void;
