"use client";

import { useEffect, useSyncExternalStore, type ReactNode } from "react";
import { TamaguiProvider } from "tamagui";
import { config } from "./tamagui.config";
import { followThemeChanges } from "./themePreference";

type ThemeName = "light" | "dark";

// The boot script and theme changes write the theme as a class of the html element; the provider follows it.
function readDocumentTheme(): ThemeName {
  return document.documentElement.classList.contains("t_dark") ? "dark" : "light";
}

function subscribeToDocumentTheme(onChange: () => void): () => void {
  const observer = new MutationObserver(onChange);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ["class"] });
  return () => observer.disconnect();
}

const serverTheme = (): ThemeName => "light";

export function NextTamaguiProvider({ children }: { children: ReactNode }) {
  const theme = useSyncExternalStore(subscribeToDocumentTheme, readDocumentTheme, serverTheme);
  useEffect(() => followThemeChanges(), []);
  return (
    // The theme CSS is the static "/tamagui.css"; injecting it again would inline it into every page.
    <TamaguiProvider config={config} defaultTheme={theme} disableInjectCSS>
      {children}
    </TamaguiProvider>
  );
}
