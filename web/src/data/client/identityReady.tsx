"use client";

import { createContext, useContext } from "react";

const IdentityReadyContext = createContext(true);

export const ApolloIdentityReadyProvider = IdentityReadyContext.Provider;

/** Whether queries that depend on the viewer may run: the session has been checked and the device is known. */
export function useApolloIdentityReady(): boolean {
  return useContext(IdentityReadyContext);
}
