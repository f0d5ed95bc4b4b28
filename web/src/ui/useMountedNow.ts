"use client";

import { useEffect, useState } from "react";

/** The time, read once after mounting (null before), so that the pre-rendered page and the first client render agree. */
export function useMountedNow(): Date | null {
  const [now, setNow] = useState<Date | null>(null);
  useEffect(() => setNow(new Date()), []);
  return now;
}
