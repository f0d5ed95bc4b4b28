"use client";

import { useEffect } from "react";
import { finishBeforeWindowCloses } from "@/desktop/windowClose";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n";
import { addLeaveGuard } from "@/routing/leaveGuard";
import type { DocFormValues } from "./docFormModel";
import { keepUnsavedEdit } from "./unsavedEdits";

interface LeaveOptions {
  saveBeforeLeaving: () => Promise<boolean>;
  hasUnsavedChanges: () => boolean;
  valuesRef: { current: DocFormValues };
  effectiveDocId: string | null;
  /** When the document the edit starts from was last changed. */
  baseModified: string | null | undefined;
}

/** Nothing typed is lost when the author leaves the screen, closes the window or reloads the page. */
export function useLeaveGuards({ saveBeforeLeaving, hasUnsavedChanges, valuesRef, effectiveDocId, baseModified }: LeaveOptions): void {
  // Leaving the screen (a link, back, the title bar) writes the held edit and finishes the save first.
  useEffect(
    () =>
      addLeaveGuard(async () => {
        if (await saveBeforeLeaving()) return true;
        return new Promise<boolean>((resolve) =>
          Alert.alert(__("Discard changes?"), __("Your unsaved changes will be lost."), [
            { text: __("No"), style: "cancel", onPress: () => resolve(false) },
            { text: __("Yes"), style: "destructive", onPress: () => resolve(true) },
          ]),
        );
      }),
    [saveBeforeLeaving],
  );
  // Closing the window waits for the save of what is unsaved; only a save that cannot finish leads to the question.
  useEffect(() => finishBeforeWindowCloses(saveBeforeLeaving), [saveBeforeLeaving]);
  // A reload or the window's own leaving cannot wait: the held edit is written and its save started, and the page
  // asks first. The save rarely outlives the page, so the edit is also kept for the next editor of the document.
  useEffect(() => {
    const onLeave = (event: BeforeUnloadEvent) => {
      if (!hasUnsavedChanges()) return;
      void saveBeforeLeaving();
      if (effectiveDocId) keepUnsavedEdit(effectiveDocId, valuesRef.current, baseModified);
      event.preventDefault();
      event.returnValue = "";
    };
    window.addEventListener("beforeunload", onLeave);
    return () => window.removeEventListener("beforeunload", onLeave);
  }, [hasUnsavedChanges, saveBeforeLeaving, effectiveDocId, baseModified, valuesRef]);
}
