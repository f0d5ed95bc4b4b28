"use client";

import { useCallback } from "react";
import { useDesktopHistory } from "./desktopHistory";
import type { Href } from "./href";
import { useRouter } from "./useRouter";

/** Goes back in the history, or to `fallback` when this page was the first one. */
export function useGoBack(fallback: Href): () => Promise<void> {
  const router = useRouter();
  const { canGoBack } = useDesktopHistory();
  const key = JSON.stringify(fallback);
  return useCallback(() => (canGoBack ? router.back() : router.replace(JSON.parse(key) as Href)), [canGoBack, router, key]);
}
