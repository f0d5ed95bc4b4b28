// Runs before the page is interactive (inlined into the head), so the first paint already has the stored theme,
// and again whenever the preference or the system scheme changes.
// It must stay self-contained: it is serialised with Function.prototype.toString.
export function applyStoredTheme(): void {
  const root = document.documentElement;
  let stored: string | null = null;
  try {
    stored = window.localStorage.getItem("theme");
  } catch (_) {
    stored = null;
  }
  const systemDark = window.matchMedia("(prefers-color-scheme: dark)").matches;
  const dark = stored === "dark" || (stored !== "light" && systemDark);
  root.classList.remove(dark ? "t_light" : "t_dark");
  root.classList.add(dark ? "t_dark" : "t_light");
  root.style.colorScheme = dark === systemDark ? "" : dark ? "dark" : "light";
}

export const themeBootScript = `(${applyStoredTheme.toString()})();`;
