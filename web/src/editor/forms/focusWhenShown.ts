// The caret for a field that is still on its way (a new item's nested editor loads after the item is there), unless
// the person goes elsewhere before it arrives.

/** How long the field may take to arrive before the caret stays where it is. */
const ARRIVAL_MS = 3000;

export function focusWhenShown(root: HTMLElement, selector: string): void {
  const focus = () => {
    const field = root.querySelector<HTMLElement>(selector);
    if (!field) return false;
    field.focus();
    return true;
  };
  if (focus()) return;
  const observer = new MutationObserver(() => {
    if (focus()) stop();
  });
  const stop = () => {
    observer.disconnect();
    clearTimeout(timer);
    document.removeEventListener("pointerdown", stop, true);
    document.removeEventListener("keydown", stop, true);
  };
  const timer = setTimeout(stop, ARRIVAL_MS);
  document.addEventListener("pointerdown", stop, true);
  document.addEventListener("keydown", stop, true);
  observer.observe(root, { childList: true, subtree: true, attributes: true, attributeFilter: ["contenteditable"] });
}
