/** The part of a key event, of a plain element or of the kit's views, that pressing reads. */
interface KeyPress {
  key?: unknown;
  preventDefault?: () => void;
}

/**
 * What makes an element with the role "button" that is not a real button usable from the keyboard as well: it
 * takes the focus with Tab and is pressed with Enter or Space (which then does not scroll the page).
 */
export function pressableByKeyboard(press: () => void) {
  return {
    tabIndex: 0,
    onKeyDown: (event: KeyPress) => {
      if (event.key !== "Enter" && event.key !== " ") return;
      event.preventDefault?.();
      press();
    },
  };
}
