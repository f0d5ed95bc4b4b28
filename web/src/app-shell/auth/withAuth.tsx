"use client";

import { useAtomValue } from "jotai";
import { useEffect, type ComponentType } from "react";
import { accessTokenAtom } from "@/data/session/clientSession";
import { resolveHref } from "@/routing/href";
import { useRoutePathname, useRouteSearch } from "@/routing/location";
import { useRouter } from "@/routing/useRouter";

/**
 * The screen, drawn only while someone is signed in. Once the session is known to be absent (not while it is
 * still being checked) the page is replaced by the sign-in screen, which comes back here afterwards.
 */
export function withAuth<Props extends object>(Screen: ComponentType<Props>): ComponentType<Props> {
  function Authenticated(props: Props) {
    const session = useAtomValue(accessTokenAtom);
    const pathname = useRoutePathname();
    const search = useRouteSearch();
    const router = useRouter();
    useEffect(() => {
      if (session !== null) return;
      void router.replace(resolveHref({ pathname: "/signin", params: { redirect: `${pathname}${search}` } }));
    }, [session, pathname, search, router]);
    return session ? <Screen {...props} /> : null;
  }
  Authenticated.displayName = `withAuth(${Screen.displayName ?? Screen.name ?? "Screen"})`;
  return Authenticated;
}
