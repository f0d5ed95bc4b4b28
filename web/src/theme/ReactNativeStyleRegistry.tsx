"use client";

import { useServerInsertedHTML } from "next/navigation";
import { useRef, type ReactNode } from "react";
import { StyleSheet } from "react-native";

interface ReactNativeWebSheet {
  id: string;
  textContent: string;
}

// React Native for Web collects its class rules while rendering; without this the pre-rendered HTML would lack
// them until the scripts run.
export function ReactNativeStyleRegistry({ children }: { children: ReactNode }) {
  const inserted = useRef(false);
  useServerInsertedHTML(() => {
    // The callback runs on every flush; the sheet is complete after the first one.
    if (inserted.current) return null;
    inserted.current = true;
    const sheet = (StyleSheet as unknown as { getSheet(): ReactNativeWebSheet }).getSheet();
    return <style id={sheet.id} dangerouslySetInnerHTML={{ __html: sheet.textContent }} />;
  });
  return <>{children}</>;
}
