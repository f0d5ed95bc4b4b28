"use client";

import { useEffect, useState } from "react";

/** The time of mounting, known only after it so the pre-rendered page never depends on the clock. */
export function useMountedNow(): Date | null {
  const [now, setNow] = useState<Date | null>(null);
  useEffect(() => setNow(new Date()), []);
  return now;
}
