import { useCallback, useEffect, useRef, useState } from "react";
import type { SearchScope } from "./searchModel";
import { SEARCH_INPUT_ID } from "./searchContext";

const SEARCH_DEBOUNCE_MS = 250;
const OPENING_ANIMATION_MS = 150;

export interface SearchDialog {
  open: boolean;
  scope: SearchScope;
  /** What is in the field, and the query it became once typing paused. */
  typed: string;
  query: string;
  setTyped: (text: string) => void;
  /** Enter: the typed text is the query at once. */
  submit: () => void;
  openSearch: (options?: { scope?: string }) => void;
  /** Closing by a choice leaves the focus to the chosen page; otherwise it goes back to what opened the search. */
  close: (byChoice?: boolean) => void;
}

/** The dialog's state: open or not (owned, or controlled by `openProp`), its scope, the typed text and its query. */
export function useSearchDialog(openProp: boolean | undefined, onOpenChange: ((open: boolean) => void) | undefined): SearchDialog {
  const [ownOpen, setOwnOpen] = useState(false);
  const open = openProp ?? ownOpen;
  const [scope, setScope] = useState<SearchScope>("library");
  const [typed, setTyped] = useState("");
  const [query, setQuery] = useState("");
  const opener = useRef<HTMLElement | null>(null);
  const focusMoves = useRef<{ frame?: number; timer?: ReturnType<typeof setTimeout> }>({});
  const openRef = useRef(open);
  openRef.current = open;

  const setOpen = useCallback(
    (next: boolean) => {
      setOwnOpen(next);
      onOpenChange?.(next);
    },
    [onOpenChange],
  );

  const cancelFocusMoves = useCallback(() => {
    if (focusMoves.current.frame !== undefined) cancelAnimationFrame(focusMoves.current.frame);
    clearTimeout(focusMoves.current.timer);
    focusMoves.current = {};
  }, []);
  // A search closed by leaving the screen moves the focus nowhere.
  useEffect(() => cancelFocusMoves, [cancelFocusMoves]);

  const openSearch = useCallback(
    (options?: { scope?: string }) => {
      setScope(options?.scope === "public" ? "public" : "library");
      if (!openRef.current) opener.current = document.activeElement as HTMLElement | null;
      setOpen(true);
      cancelFocusMoves();
      const focusInput = () => document.getElementById(SEARCH_INPUT_ID)?.focus();
      focusMoves.current.frame = requestAnimationFrame(focusInput);
      focusMoves.current.timer = setTimeout(focusInput, OPENING_ANIMATION_MS);
    },
    [setOpen, cancelFocusMoves],
  );

  const close = useCallback(
    (byChoice = false) => {
      cancelFocusMoves();
      setOpen(false);
      setTyped("");
      setQuery("");
      const back = opener.current;
      opener.current = null;
      if (!byChoice && back) requestAnimationFrame(() => back.focus?.());
    },
    [setOpen, cancelFocusMoves],
  );

  // The typed text becomes the query once typing pauses; clearing it takes effect at once.
  useEffect(() => {
    if (!open) return;
    const text = typed.trim();
    if (text === "") {
      setQuery("");
      return;
    }
    const timer = setTimeout(() => setQuery(text), SEARCH_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [typed, open]);

  const submit = useCallback(() => setQuery(typed.trim()), [typed]);
  return { open, scope, typed, query, setTyped, submit, openSearch, close };
}
