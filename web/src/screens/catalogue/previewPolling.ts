import { useEffect, useRef } from "react";

export const PREVIEW_POLL_INTERVAL_MS = 2000;

export interface PreviewedDoc {
  preview?: { status?: string | null } | null;
}

const PENDING_STATUSES = new Set(["PENDING", "PROCESSING"]);

/** Whether any document still waits for its preview picture. */
export function hasPendingPreview(docs: readonly (PreviewedDoc | null | undefined)[]): boolean {
  return docs.some((doc) => PENDING_STATUSES.has(doc?.preview?.status ?? ""));
}

export interface Pollable {
  startPolling(intervalMs: number): void;
  stopPolling(): void;
}

/** Polls the list's query while any of its documents waits for a preview; stops when none does or the list goes. */
export function usePreviewPolling(query: Pollable, docs: readonly (PreviewedDoc | null | undefined)[]): void {
  const pending = hasPendingPreview(docs);
  const current = useRef(query);
  current.current = query;
  useEffect(() => {
    if (!pending) return;
    const polled = current.current;
    polled.startPolling(PREVIEW_POLL_INTERVAL_MS);
    return () => polled.stopPolling();
  }, [pending]);
}
