"use client";

import { useApolloClient } from "@apollo/client";
import { useCallback, useEffect } from "react";
import { Doc } from "@/data/operations";
import type { Href } from "@/routing/href";
import { useRouter } from "@/routing/useRouter";

const IDLE_TIMEOUT_MS = 1_200;
const FALLBACK_DELAY_MS = 250;

// Documents warmed once in this page, and warm-ups under way (reused by a second ask for the same document).
const warmed = new Set<string>();
const running = new Map<string, Promise<void>>();

/** The editor of a document, at the page being read when one is named. */
export const editorHref = (docId: string, pagePath = ""): Href => ({
  pathname: "doc/[docId]/update",
  params: { docId, ...(pagePath ? { pagePath } : {}) },
});

/**
 * Makes opening the editor quick: loads the editor's page and the document it edits. Runs once the page is idle
 * and again whenever the reader heads for Edit, until one run has succeeded; a failure is silent.
 */
export function useEditorWarmUp(docId: string | null | undefined, enabled: boolean): () => void {
  const client = useApolloClient();
  const router = useRouter();
  const warmUp = useCallback(() => {
    if (!docId || !enabled || warmed.has(docId) || running.has(docId)) return;
    const run = Promise.all([
      Promise.resolve().then(() => router.prefetch(editorHref(docId))),
      client.query({ query: Doc, variables: { docId }, fetchPolicy: "cache-first" }),
    ])
      .then(() => void warmed.add(docId))
      // Warming up is a head start only; the editor loads what it needs itself.
      .catch(() => undefined)
      .finally(() => running.delete(docId));
    running.set(docId, run);
  }, [client, router, docId, enabled]);

  useEffect(() => {
    if (!docId || !enabled) return;
    if (typeof window.requestIdleCallback === "function") {
      const handle = window.requestIdleCallback(warmUp, { timeout: IDLE_TIMEOUT_MS });
      return () => window.cancelIdleCallback(handle);
    }
    const timer = window.setTimeout(warmUp, FALLBACK_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [docId, enabled, warmUp]);

  return warmUp;
}
