"use client";

import { useEffect, useRef, useState } from "react";
import { checkForUpdate, installUpdate, releaseUpdate, type UpdateRecord, type UpdateState } from "@/desktop/updater";

export interface UpdateControl {
  /** null while there is no update to offer. */
  state: UpdateState | null;
  install: () => void;
}

/** Asks once for an update when mounted; installs it on request, at most one installation at a time. */
export function useUpdate(): UpdateControl {
  const [update, setUpdate] = useState<UpdateRecord | null>(null);
  const [state, setState] = useState<UpdateState | null>(null);
  const installing = useRef(false);

  useEffect(() => {
    let current = true;
    let found: UpdateRecord | null = null;
    checkForUpdate().then(
      (answer) => {
        if (!answer) return;
        // Gone before the answer came: nothing will install this record.
        if (!current) return void releaseUpdate(answer).catch(() => {});
        found = answer;
        setUpdate(answer);
        setState("available");
      },
      // No network, no manifest: simply no button.
      () => {},
    );
    return () => {
      current = false;
      // The native side keeps the update record for us until it is released.
      if (found && !installing.current) void releaseUpdate(found).catch(() => {});
    };
  }, []);

  const install = () => {
    if (!update || installing.current) return;
    installing.current = true;
    setState("installing");
    installUpdate(update).catch(() => {
      installing.current = false;
      setState("error");
    });
  };

  return { state, install };
}
