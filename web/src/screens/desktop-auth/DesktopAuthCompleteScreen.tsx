"use client";

import { useEffect, useRef, useState } from "react";
import { H1, Paragraph, YStack } from "tamagui";
import { PageHead } from "@/app-shell/PageHead";
import { __ } from "@/i18n/localisation";
import { resolveHref } from "@/routing/href";
import LinkButton from "@/routing/RouterLink";
import { PRODUCT } from "@/settings/product";
import { sendBrowserTo } from "@/routing/browserNavigation";
import { AUTH_COMPLETE_PATH, servedByWebsite, signInToWebsite, type WebsiteSignInState } from "./websiteSignIn";

function stateText(state: WebsiteSignInState): string {
  switch (state) {
    case "checking":
      return __("The desktop app is ready. Signing you in to the website too…");
    case "ready":
      return __("Authentication is complete in the website and %s desktop app.", PRODUCT.name);
    case "error":
      return __("The desktop app is ready, but website sign-in could not be completed automatically.");
  }
}

/** The page the system browser shows at the end of a desktop sign-in. */
export function DesktopAuthCompleteScreen() {
  const [state, setState] = useState<WebsiteSignInState>("checking");
  const started = useRef(false);

  useEffect(() => {
    if (started.current || !servedByWebsite()) return;
    started.current = true;
    // Brings the desktop window forward while the website signs the browser in as well.
    sendBrowserTo(PRODUCT.uriPrefix);
    void signInToWebsite().then(setState);
  }, []);

  return (
    <YStack testID="DesktopAuthCompleteScreen" alignItems="center" gap="$4" paddingHorizontal="$6" paddingVertical="$12">
      <PageHead
        title={__("Signed in to %s", PRODUCT.name)}
        description={__("Return to the %s desktop app.", PRODUCT.name)}
      />
      <img src="/icon.svg" alt="" width={64} height={64} />
      <H1 size="$8" textAlign="center">
        {__("You're signed in")}
      </H1>
      <Paragraph testID="DesktopAuthCompleteScreen.Status" textAlign="center" color="$color11">
        {stateText(state)}
      </Paragraph>
      <LinkButton testID="DesktopAuthCompleteScreen.OpenApp" theme="blue" href={PRODUCT.uriPrefix}>
        {__("Open %s", PRODUCT.name)}
      </LinkButton>
      {state === "error" && (
        <LinkButton
          testID="DesktopAuthCompleteScreen.SignInWeb"
          chromeless
          href={resolveHref({ pathname: "/signin", params: { redirect: AUTH_COMPLETE_PATH } })}
        >
          {__("Sign in to the website")}
        </LinkButton>
      )}
    </YStack>
  );
}
