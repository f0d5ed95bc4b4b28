// Keeps the cache in local storage for one identity (service endpoint and user) at a time.
import type { ApolloClient, NormalizedCacheObject } from "@apollo/client";
import { CachePersistor, LocalStorageWrapper } from "apollo3-cache-persist";
import type { ClientSession } from "@/data/session/clientSession";
import { firstPagesOnly } from "./snapshotPages";

export const SCHEMA_VERSION_KEY = "apollo-schema-version";
export const CACHE_IDENTITY_KEY = "apollo-cache-identity";
const SCHEMA_VERSION = "3";
/** Where the snapshot itself is kept (the persistence library's own default key). */
export const SNAPSHOT_KEY = "apollo-cache-persist";

/** Which user the in-memory cache is for; a change empties it. */
export function identityKey(session: ClientSession | null | undefined): string {
  return session?.sub ?? (session ? "authenticated" : "anonymous");
}

/** What a stored snapshot must have been written under to be restored. */
export function expectedCacheIdentity(apiEndpoint: string, session: ClientSession | null | undefined): string {
  return JSON.stringify({ apiEndpoint, token: session?.sub ?? (session ? "present" : "anonymous") });
}

// A payment's client secret authorises its next action: it lives in memory only, never in local storage.
const SECRET_FIELDS: Readonly<Record<string, readonly string[]>> = { Charge: ["clientSecret"] };

/**
 * The snapshot text as stored: the first page of each list, and no record's secret fields. It is given the cache's
 * own records (not a copy as text, which would be written and read back whole on every write) and changes only
 * the copies it keeps.
 */
async function storedSnapshot(cache: NormalizedCacheObject): Promise<string> {
  const records = firstPagesOnly(cache) as Record<string, Record<string, unknown> | null>;
  for (const record of Object.values(records)) {
    const fields = record && SECRET_FIELDS[String(record.__typename)];
    for (const field of fields ?? []) delete record![field];
  }
  return JSON.stringify(records);
}

/**
 * Puts the stored snapshot under what the cache already holds: a query that answered before persistence started
 * is newer than the stored copy of its fields, and every stored record it did not touch stays.
 * Returns whether the cache held anything, so that the merged whole is stored at once.
 */
function restoreUnder(client: ApolloClient<NormalizedCacheObject>, snapshot: string | null): boolean {
  const held = client.cache.extract();
  const records = (snapshot ? JSON.parse(snapshot) : {}) as NormalizedCacheObject;
  for (const [id, record] of Object.entries(held)) records[id] = { ...records[id], ...record };
  client.cache.restore(records);
  return Object.keys(held).length > 0;
}

export class CachePersistence {
  readonly #client: ApolloClient<NormalizedCacheObject>;
  readonly #apiEndpoint: string;
  readonly #storage: Storage;
  #seenKey: string | undefined;
  #generation = 0;
  #persistor: CachePersistor<NormalizedCacheObject> | null = null;

  constructor(client: ApolloClient<NormalizedCacheObject>, apiEndpoint: string, storage: Storage) {
    this.#client = client;
    this.#apiEndpoint = apiEndpoint;
    this.#storage = storage;
  }

  /**
   * Starts persistence for this identity; resolves once the stored snapshot is in the cache and writing runs (or
   * the start was overtaken by a newer identity, or failed and the in-memory cache goes on alone).
   */
  async activate(session: ClientSession | null | undefined): Promise<void> {
    const generation = ++this.#generation;
    const stale = () => generation !== this.#generation;
    // The library's write trigger wraps the cache's methods, so only one may be installed at a time: the old one
    // goes first, and the new one stays paused until its snapshot is settled.
    this.#persistor?.remove();
    const persistor = new CachePersistor({
      cache: this.#client.cache,
      storage: new LocalStorageWrapper(this.#storage),
      key: SNAPSHOT_KEY,
      // The mapper is handed the cache's records and makes the text itself (restoring reads the storage directly,
      // in restoreUnder); the class's typing knows only the serialising form, which it runs either way.
      serialize: false as unknown as true,
      persistenceMapper: storedSnapshot,
    });
    persistor.pause();
    this.#persistor = persistor;
    try {
      const key = identityKey(session);
      if (this.#seenKey !== undefined && this.#seenKey !== key) {
        await persistor.purge();
        // Queries of the earlier identity reject on the reset; their answers are discarded anyway.
        await this.#client.resetStore().catch(() => {});
      }
      this.#seenKey = key;
      if (stale()) return;
      const expected = expectedCacheIdentity(this.#apiEndpoint, session);
      let hadData = Object.keys(this.#client.cache.extract()).length > 0;
      if (
        this.#storage.getItem(SCHEMA_VERSION_KEY) === SCHEMA_VERSION &&
        this.#storage.getItem(CACHE_IDENTITY_KEY) === expected
      ) {
        // Read and merged in one step: nothing the service answers can land between the two.
        hadData = restoreUnder(this.#client, this.#storage.getItem(SNAPSHOT_KEY));
      } else {
        await persistor.purge();
        this.#storage.setItem(SCHEMA_VERSION_KEY, SCHEMA_VERSION);
        this.#storage.setItem(CACHE_IDENTITY_KEY, expected);
      }
      if (stale()) return;
      if (hadData) await persistor.persist();
      if (stale()) return;
      persistor.resume();
      // Each active query shows its own failure; the restored cache is ready without waiting for them.
      void this.#client.refetchQueries({ include: "active" }).catch(() => {});
    } catch {
      // Persistence is a convenience: without it the in-memory cache keeps working.
      if (this.#persistor === persistor) {
        persistor.remove();
        this.#persistor = null;
      }
    }
  }

  /** Deletes the stored snapshot (sign-out); the running persistence goes on for the next identity. */
  async purge(): Promise<void> {
    if (this.#persistor) await this.#persistor.purge();
    else this.#storage.removeItem(SNAPSHOT_KEY);
  }

  /** Writes the snapshot out now, when persistence runs. */
  async persist(): Promise<void> {
    await this.#persistor?.persist();
  }

  /** Stops writing snapshots (on unmount). */
  stop(): void {
    this.#generation++;
    this.#persistor?.remove();
    this.#persistor = null;
  }
}
