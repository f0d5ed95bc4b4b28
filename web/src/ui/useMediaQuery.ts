import { useSyncExternalStore } from "react";

/** Whether a media query holds, following changes; `serverValue` stands in while pre-rendering. */
export function useMediaQuery(query: string, serverValue = false): boolean {
  return useSyncExternalStore(
    (onChange) => {
      const list = window.matchMedia(query);
      list.addEventListener?.("change", onChange);
      window.addEventListener("resize", onChange);
      return () => {
        list.removeEventListener?.("change", onChange);
        window.removeEventListener("resize", onChange);
      };
    },
    () => window.matchMedia(query).matches,
    () => serverValue,
  );
}
