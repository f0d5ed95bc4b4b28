"use client";

import { useEffect, useRef } from "react";
import { __ } from "@/i18n/localisation";
import { addLeaveGuard } from "@/routing/leaveGuard";
import { Alert } from "./Alert";

interface BeforeRemoveMessage {
  title?: string;
  description?: string;
  yes?: string;
  no?: string;
}

export interface BeforeRemoveOptions {
  shouldPreventLeaving: boolean;
  message?: BeforeRemoveMessage;
  onRemove?: () => void;
}

// Pages of the desktop export share a path per route shape, so the query tells two documents apart.
function samePage(target: string): boolean {
  const url = new URL(target, window.location.href);
  const trim = (path: string) => path.replace(/\/+$/, "") || "/";
  return trim(url.pathname) === trim(window.location.pathname) && url.search === window.location.search;
}

/**
 * Guards unsaved changes: an in-app navigation to another page asks "Discard changes?" first, and a full page
 * load (a reload, the menu's New Doc) asks the web view's before-unload question, which the shell answers
 * with a native confirmation.
 */
export function useBeforeRemove({ shouldPreventLeaving, message, onRemove }: BeforeRemoveOptions): void {
  const latest = useRef({ message, onRemove });
  latest.current = { message, onRemove };

  useEffect(() => {
    if (!shouldPreventLeaving) return;
    const removeGuard = addLeaveGuard((target) => {
      if (target !== null && samePage(target)) return true;
      const { message: text, onRemove: removed } = latest.current;
      return new Promise<boolean>((resolve) => {
        Alert.alert(text?.title ?? __("Discard changes?"), text?.description ?? __("Your unsaved changes will be lost."), [
          { text: text?.no ?? __("No"), style: "cancel", onPress: () => resolve(false) },
          {
            text: text?.yes ?? __("Yes"),
            style: "destructive",
            onPress: () => {
              removed?.();
              resolve(true);
            },
          },
        ]);
      });
    });
    const askBeforeUnload = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = "";
    };
    window.addEventListener("beforeunload", askBeforeUnload);
    return () => {
      removeGuard();
      window.removeEventListener("beforeunload", askBeforeUnload);
    };
  }, [shouldPreventLeaving]);
}
