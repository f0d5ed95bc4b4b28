"use client";

import { useEffect, useState, type ReactNode } from "react";
import { __ } from "@/i18n";
import { PRODUCT } from "@/settings/product";

// Covers the window until the page is live in the web view, so the pre-rendered frame never shows half-styled.
export function StartupOverlay({ children }: { children: ReactNode }) {
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  return (
    <>
      {!mounted && (
        <div className="desktop-startup" role="status" aria-label={__("Loading %s", PRODUCT.name)}>
          <div className="desktop-startup-icon" />
        </div>
      )}
      <div className="desktop-startup-content" hidden={!mounted}>
        {children}
      </div>
    </>
  );
}
