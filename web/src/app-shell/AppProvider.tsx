"use client";

import { createStore, Provider as StateProvider } from "jotai";
import { useEffect, useState, type ReactNode } from "react";
import { installDragRegions } from "@/desktop/dragRegion";
import { KeyboardProvider } from "@/desktop/substitutes/keyboard";
import { init } from "@/i18n/localisation";
import { AlertRoot } from "@/feedback/Alert";
import { accessTokenAtom, createClientSession } from "@/data/session/clientSession";
import { ToastRoot } from "@/feedback/Toast";

export interface AppProviderProps {
  initialSession?: string;
  children: ReactNode;
}

/** The application's state store, localisation and the hosts of the alert and the toast. */
export function AppProvider({ initialSession, children }: AppProviderProps) {
  const [store] = useState(() => {
    const created = createStore();
    if (initialSession) created.set(accessTokenAtom, createClientSession({ access_token: initialSession }));
    return created;
  });

  useEffect(() => {
    // A catalogue that cannot load leaves the texts in English, the catalogues' own fallback.
    init().catch(() => {});
  }, []);
  useEffect(() => installDragRegions(), []);

  return (
    <StateProvider store={store}>
      <KeyboardProvider>
        {children}
        <AlertRoot />
        <ToastRoot />
      </KeyboardProvider>
    </StateProvider>
  );
}
