"use client";

import { useAtomValue } from "jotai";
import { singleKeyShortcutsEnabledAtom } from "@/data/storage/settingsCells";

/** Whether single-key shortcuts and their badges are on ("singleKeyShortcutsEnabled", on unless stored false). */
export function useSingleKeyShortcutsEnabled(): boolean {
  return useAtomValue(singleKeyShortcutsEnabledAtom) !== false;
}
