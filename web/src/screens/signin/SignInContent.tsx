"use client";

import { useAtomValue } from "jotai";
import { useEffect, useState } from "react";
import { accessTokenAtom } from "@/data/session/clientSession";
import { useLocalSearchParams } from "@/routing/params";
import { sameOriginRedirect } from "@/routing/redirect";
import { useRouter } from "@/routing/useRouter";
import { DesktopBrowserSignIn } from "./DesktopBrowserSignIn";

type SignInParams = { redirect: string; reauth: string };

/** The sign-in screen: someone already signed in goes on to the target unless asked to sign in again. */
export function SignInContent() {
  const { redirect: requested, reauth } = useLocalSearchParams<SignInParams>();
  const redirect = sameOriginRedirect(requested);
  const session = useAtomValue(accessTokenAtom);
  const router = useRouter();
  const passThrough = !!session && reauth !== "1";
  // Only someone signed in when the screen opens never sees the panel: a sign-in completed on it keeps the panel
  // (its button busy) until the target is on screen, rather than a blank window in between.
  const [signedInOnArrival] = useState(passThrough);

  useEffect(() => {
    if (passThrough) void router.replace(redirect);
  }, [passThrough, redirect, router]);

  if (passThrough && signedInOnArrival) return null;
  const exit = () => {
    if (window.history.length > 1) void router.back();
    else void router.replace("/");
  };
  return <DesktopBrowserSignIn redirect={redirect} onExit={exit} />;
}
