import { useEffect, useState } from "react";

/** False in the first render (the pre-rendered one) and true once the view has mounted. */
export function useMounted(): boolean {
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  return mounted;
}
