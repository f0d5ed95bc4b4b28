import { useLayoutEffect, useState } from "react";

/**
 * Whether an overlay is mounted yet, and whether it shows open: a closed overlay's tree costs every page that
 * carries it, so it mounts on its first opening. It mounts closed then and opens before that frame is painted,
 * so that its entrance animates as on every later opening.
 */
export function useOpenedOnce(open: boolean): { mounted: boolean; open: boolean } {
  const [opened, setOpened] = useState(open);
  useLayoutEffect(() => {
    if (open) setOpened(true);
  }, [open]);
  return { mounted: opened || open, open: opened && open };
}
