"use client";

import { useEffect, useState, type ReactNode } from "react";
import { NotFoundScreen } from "@/app-shell/NotFoundScreen";
import { PageHead } from "./PageHead";

const rootPaths = ["/", "/index.html"];

/**
 * The program's asset service answers every unknown path with the root page; there the root's content gives
 * way to the not-found screen. Decided after mounting, so the pre-rendered root page hydrates unchanged.
 */
export function RootPathOnly({ children }: { children: ReactNode }) {
  const [unknownPath, setUnknownPath] = useState(false);
  useEffect(() => setUnknownPath(!rootPaths.includes(window.location.pathname)), []);
  if (!unknownPath) return <>{children}</>;
  return (
    <>
      <PageHead />
      <NotFoundScreen />
    </>
  );
}
