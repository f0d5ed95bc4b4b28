"use client";

import { useBlockState } from "@/documents/progress/DocumentProgress";
import { useOptionalResolvedMdxReferenceId } from "@/documents/runtime/referenceHooks";

/** A container's state in the reader's progress, under its reference: its id, else its item labels joined by "|". */
export function useLayoutState(reference: "Tabs" | "Accordion" | "Carousel", id: string | undefined, labels: readonly string[]) {
  const key = useOptionalResolvedMdxReferenceId(reference, { id, name: labels.join("|") });
  return useBlockState(key);
}
