"use client";

import { createContext, useContext } from "react";
import { SNAPSHOT_KEY } from "./cachePersistence";

export type PurgePersistedCache = () => Promise<void>;

// Outside the data provider there is no running persistence: the stored snapshot is deleted directly.
const purgeStoredSnapshot: PurgePersistedCache = async () => window.localStorage.removeItem(SNAPSHOT_KEY);

const PersistedCacheContext = createContext<PurgePersistedCache>(purgeStoredSnapshot);

export const PersistedCacheProvider = PersistedCacheContext.Provider;

/** Deletes the persisted cache snapshot of the page. */
export function usePurgePersistedCache(): PurgePersistedCache {
  return useContext(PersistedCacheContext);
}
