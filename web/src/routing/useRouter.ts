"use client";

import { useRouter as usePageRouter } from "next/navigation";
import { useMemo } from "react";
import { createInPageRouter, type InPageRouter } from "./router";

/** The in-page navigator: client-side navigation to resolved hrefs, asking leave guards first. */
export function useRouter(): InPageRouter {
  const pageRouter = usePageRouter();
  return useMemo(
    () =>
      createInPageRouter({
        push: (href) => pageRouter.push(href),
        replace: (href) => pageRouter.replace(href),
        back: () => pageRouter.back(),
        prefetch: (href) => pageRouter.prefetch(href),
      }),
    [pageRouter],
  );
}
