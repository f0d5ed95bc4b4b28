// The one check every `redirect` parameter passes before anything navigates to it.

export const DEFAULT_REDIRECT = "/library";

// Tab, line feed and carriage return vanish when a browser parses a URL, so "/\t/host" would become "//host".
// eslint-disable-next-line no-control-regex -- control characters are what the check refuses
const controlCharacter = /[\u0000-\u001f\u007f]/;
const placeholderOrigin = "https://redirect.invalid";

/**
 * The target a `redirect` parameter may send the page to: a path of this origin ("/" then anything but a second
 * "/" or "\"), else the fallback (the library unless given). Browsers read "\" as "/", so "/\host" would leave
 * the origin too.
 */
export function sameOriginRedirect(value: unknown, fallback: string = DEFAULT_REDIRECT): string {
  if (typeof value !== "string" || !value.startsWith("/") || controlCharacter.test(value)) return fallback;
  if (value[1] === "/" || value[1] === "\\") return fallback;
  try {
    if (new URL(value, placeholderOrigin).origin !== placeholderOrigin) return fallback;
  } catch {
    return fallback;
  }
  return value;
}
