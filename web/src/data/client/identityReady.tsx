"use client";

import { createContext, useContext } from "react";

const IdentityReadyContext = createContext(true);

export const ApolloIdentityReadyProvider = IdentityReadyContext.Provider;

/** Whether queries that depend on the viewer may run: the session has been checked and the device is known. */
export function useApolloIdentityReady(): boolean {
  return useContext(IdentityReadyContext);
}

const CacheRestoredContext = createContext(true);

export const CacheRestoredProvider = CacheRestoredContext.Provider;

/**
 * Whether the stored cache snapshot is in the cache. A query whose first answer must hold what was kept only
 * locally (a signed-out reader's progress) waits for it: an answer from the service that came first would be
 * taken instead.
 */
export function useCacheRestored(): boolean {
  return useContext(CacheRestoredContext);
}
