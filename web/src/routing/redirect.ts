// The one check every `redirect` parameter passes before anything navigates to it.

export const DEFAULT_REDIRECT = "/library";

// Tab, line feed and carriage return vanish when a browser parses a URL, so "/\t/host" would become "//host".
const controlCharacter = /[\u0000-\u001f\u007f]/;
const placeholderOrigin = "https://redirect.invalid";

/**
 * The target a `redirect` parameter may send the page to: a path of this origin ("/" then anything but a second
 * "/" or "\"), else the library. Browsers read "\" as "/", so "/\host" would leave the origin too.
 */
export function sameOriginRedirect(value: unknown): string {
  if (typeof value !== "string" || !value.startsWith("/") || controlCharacter.test(value)) return DEFAULT_REDIRECT;
  if (value[1] === "/" || value[1] === "\\") return DEFAULT_REDIRECT;
  try {
    if (new URL(value, placeholderOrigin).origin !== placeholderOrigin) return DEFAULT_REDIRECT;
  } catch {
    return DEFAULT_REDIRECT;
  }
  return value;
}
