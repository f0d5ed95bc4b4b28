export interface AppShortcut {
  key: string;
  label: string;
}

export const APP_SHORTCUTS = Object.freeze({
  createDoc: Object.freeze({ key: "n", label: "N" }),
  searchDocs: Object.freeze({ key: "k", label: "K" }),
  toggleSidebar: Object.freeze({ key: "b", label: "B" }),
});

type ShortcutEvent = Pick<
  KeyboardEvent,
  "defaultPrevented" | "repeat" | "isComposing" | "altKey" | "shiftKey" | "ctrlKey" | "metaKey" | "key" | "target"
>;

const untouched = (event: ShortcutEvent) => !event.defaultPrevented && !event.repeat && !event.isComposing;

/** Control or Command with the shortcut's key, and neither Alt nor Shift. */
export function matchesModifierShortcut(event: ShortcutEvent, shortcut: AppShortcut): boolean {
  return (
    untouched(event) &&
    !event.altKey &&
    !event.shiftKey &&
    (event.ctrlKey || event.metaKey) &&
    event.key.toLowerCase() === shortcut.key
  );
}

const EDITABLE_SELECTOR = [
  "input",
  "textarea",
  "select",
  "[contenteditable]:not([contenteditable='false'])",
  "[role='textbox']",
  "[data-lexical-editor='true']",
  ".cm-editor",
  ".mdxeditor",
].join(",");

/** Whether typing at this target writes text (fields, rich and code editors). */
function isEditableTarget(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(EDITABLE_SELECTOR) !== null;
}

const KEYBOARD_HOLDERS = "[role='dialog'], [role='alertdialog'], [role='menu'], [role='listbox'], [aria-modal='true']";

/** Whether a dialog or menu has the keyboard: the key comes from inside one, or a modal one is open. */
function isHeldByOverlay(target: EventTarget | null): boolean {
  if (target instanceof Element && target.closest(KEYBOARD_HOLDERS) !== null) return true;
  return typeof document !== "undefined" && document.querySelector("[aria-modal='true']") !== null;
}

/** The shortcut's key alone, outside anything editable and while no dialog or menu has the keyboard. */
export function matchesSingleKeyShortcut(event: ShortcutEvent, shortcut: AppShortcut): boolean {
  return (
    untouched(event) &&
    !event.altKey &&
    !event.ctrlKey &&
    !event.metaKey &&
    !event.shiftKey &&
    !isEditableTarget(event.target) &&
    !isHeldByOverlay(event.target) &&
    event.key.toLowerCase() === shortcut.key
  );
}

/** Alt with the left or right arrow alone: a step back or forward in the window's history, as in any browser. */
export function historyStep(event: ShortcutEvent): -1 | 1 | null {
  if (!untouched(event) || !event.altKey || event.shiftKey || event.ctrlKey || event.metaKey) return null;
  return event.key === "ArrowLeft" ? -1 : event.key === "ArrowRight" ? 1 : null;
}

/** The digit 1 to 9 of Control or Command with a digit (without Alt, Shift, repeat or composition), else null. */
export function modifierDigit(event: ShortcutEvent): number | null {
  if (!untouched(event) || event.altKey || event.shiftKey || !(event.ctrlKey || event.metaKey)) return null;
  return /^[1-9]$/.test(event.key) ? Number(event.key) : null;
}

type NavigatorFacts = Pick<Navigator, "platform" | "userAgent">;

export function isApplePlatform(facts: NavigatorFacts | undefined = typeof navigator === "undefined" ? undefined : navigator): boolean {
  if (!facts) return false;
  return /Mac|iPhone|iPad|iPod/.test(facts.platform ?? "") || /Mac|iPhone|iPad|iPod/.test(facts.userAgent ?? "");
}

/** "⌘K" on Apple platforms, else "Ctrl K"; "⌘3" / "Ctrl 3" for a digit. */
export function modifierHint(key: string, apple = isApplePlatform()): string {
  return apple ? `⌘${key}` : `Ctrl ${key}`;
}
