"use client";

import { useEffect, useState } from "react";

// A framed page that cannot load (no connection, a refused host) leaves its frame blank and tells the page
// nothing. An opaque request to the same address fails exactly when the frame's load would, so the block can say so.

/** False once the address has been found unreachable; true while unknown or reachable. */
export function useFrameReachable(src: string | null): boolean {
  const [unreachable, setUnreachable] = useState<string | null>(null);
  useEffect(() => {
    if (src === null) return;
    const controller = new AbortController();
    fetch(src, { mode: "no-cors", credentials: "omit", referrerPolicy: "no-referrer", signal: controller.signal }).then(
      () => setUnreachable(null),
      () => {
        if (!controller.signal.aborted) setUnreachable(src);
      },
    );
    return () => controller.abort();
  }, [src]);
  return src === null || unreachable !== src;
}
