"use client";

import { useCallback, useEffect, useRef, useState } from "react";

const COPY_RESET_MS = 1500;

/** A "copied" flag that resets after 1.5 s (calling `onReset` too); a new copy restarts the timer. */
export function useCopiedState(onReset?: () => void): [boolean, () => void] {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const resetHandler = useRef(onReset);
  resetHandler.current = onReset;
  const markCopied = useCallback(() => {
    setCopied(true);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      setCopied(false);
      resetHandler.current?.();
    }, COPY_RESET_MS);
  }, []);
  useEffect(() => () => clearTimeout(timer.current), []);
  return [copied, markCopied];
}
