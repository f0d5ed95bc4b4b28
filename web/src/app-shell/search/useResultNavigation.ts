import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { docHref } from "@/app-shell/layout/docLinks";
import { modifierDigit } from "@/app-shell/titlebar/shortcuts";
import { useRouter } from "@/routing/useRouter";
import { canChoose, stepActive, type SearchItem } from "./searchModel";
import type { SearchResults } from "./useSearchResults";

interface NavigationOptions {
  typed: string;
  query: string;
  onClose: () => void;
  onChosen: () => void;
}

export interface ResultNavigation {
  active: number;
  setActive: (index: number) => void;
  choose: (item: SearchItem | undefined) => void;
  /** The field's keys: arrows move through the results, Enter opens the active one, Escape closes. */
  onKeyDown: (event: KeyboardEvent) => void;
}

/** Which result is active and how one is opened, by the keys or by a press. */
export function useResultNavigation({ items, documents, loading }: SearchResults, { typed, query, onClose, onChosen }: NavigationOptions): ResultNavigation {
  const router = useRouter();
  const [active, setActive] = useState(0);
  const keys = items.map((item) => item.key).join("\n");
  useEffect(() => setActive(0), [query, keys]);

  const choose = (item: SearchItem | undefined) => {
    if (!item) return;
    onChosen();
    const target = item.kind === "document" && item.doc ? docHref(item.doc) : item.href;
    if (target !== undefined) void router.push(target);
  };
  const chooseRef = useRef(choose);
  chooseRef.current = choose;
  const documentsRef = useRef(documents);
  documentsRef.current = documents;

  // Control or Command with a digit opens that document result, wherever the focus is.
  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      const digit = modifierDigit(event);
      if (digit === null) return;
      event.preventDefault();
      const item = documentsRef.current[digit - 1];
      if (item) chooseRef.current(item);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setActive((index) => stepActive(index, event.key === "ArrowDown" ? 1 : -1, items.length));
    } else if (event.key === "Enter") {
      event.preventDefault();
      if (canChoose(typed, query, loading)) choose(items[active]);
    } else if (event.key === "Escape") {
      event.preventDefault();
      onClose();
    }
  };
  return { active, setActive, choose, onKeyDown };
}
