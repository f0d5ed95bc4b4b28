"use client";

import { useEffect, type RefObject } from "react";

/** Presses here leave the insert menu open: the toolbar's own buttons and the menu itself. */
const INSERT_MENU_KEEPERS = '.toolbar, [data-testid="toolbar"], [data-testid="Editor.InsertComponent.Menu"]';

const TOP_LEVEL_BLOCKS = ":scope > :is(blockquote, h1, h2, h3, h4, h5, h6, hr, li, p, pre, table)";

/** The text's blocks directly under its editable area (its child elements when none of them is a block). */
function topLevelBlocks(area: Element): number {
  const blocks = area.querySelectorAll(TOP_LEVEL_BLOCKS).length;
  return blocks > 0 ? blocks : area.children.length;
}

/**
 * While the insert menu is open, a press anywhere but on the toolbar or the menu closes it (`close`, read at the
 * press) and gives the keyboard back to the text.
 */
export function useInsertMenuCloser(menuOpen: boolean, close: () => void): void {
  useEffect(() => {
    if (!menuOpen) return;
    const onPress = (event: PointerEvent) => {
      if (event.target instanceof Element && event.target.closest(INSERT_MENU_KEEPERS)) return;
      close();
    };
    document.addEventListener("pointerdown", onPress, true);
    return () => document.removeEventListener("pointerdown", onPress, true);
  }, [menuOpen, close]);
}

/**
 * Backspace in an empty text calls `leave` (read at the key, none: nothing happens); only in the text itself, not
 * in a component's fields. `markdown` answers the text as written now.
 */
export function useLeaveAtStart(surface: RefObject<HTMLElement | null>, leave: () => (() => void) | undefined, markdown: () => string): void {
  useEffect(() => {
    const element = surface.current;
    if (!element) return;
    const onKey = (event: KeyboardEvent) => {
      const onLeave = leave();
      if (event.key !== "Backspace" || event.defaultPrevented || !onLeave) return;
      const area = element.querySelector(".markdown-editor-content-area");
      const target = event.target instanceof Element ? event.target : null;
      if (!area || !target || target.closest('[contenteditable="true"]') !== area) return;
      // The cheap look first: writing the text out is only needed for a text of at most one block.
      if (topLevelBlocks(area) > 1 || markdown().trim() !== "") return;
      event.preventDefault();
      event.stopPropagation();
      onLeave();
    };
    element.addEventListener("keydown", onKey, true);
    return () => element.removeEventListener("keydown", onKey, true);
  }, [surface, leave, markdown]);
}
