/** The part of a key event, of a plain element or of the kit's views, that pressing reads. */
interface KeyPress {
  key?: unknown;
  preventDefault?: () => void;
}

/**
 * The key handler that makes an element with the role "button" that is not a real button pressable from the
 * keyboard as well (with `tabIndex={0}` it takes the focus with Tab): Enter or Space presses it, and Space then
 * does not scroll the page.
 */
export function pressOnEnterOrSpace(press: () => void) {
  return (event: KeyPress) => {
    if (event.key !== "Enter" && event.key !== " ") return;
    event.preventDefault?.();
    press();
  };
}
