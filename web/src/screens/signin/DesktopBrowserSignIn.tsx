"use client";

import { useApolloClient } from "@apollo/client";
import { ExternalLink } from "lucide-react";
import { useEffect, useEffectEvent, useState } from "react";
import { H2, Paragraph, Spinner, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useAuth } from "@/app-shell/auth/useAuth";
import { PageHead } from "@/app-shell/PageHead";
import { Toast } from "@/feedback/Toast";
import type { DesktopSessionStatus } from "@/data/session/clientSession";
import { beginDesktopAuth, getDesktopSessionStatus } from "@/data/session/desktopAuthClient";
import { __ } from "@/i18n/localisation";
import { PRODUCT } from "@/settings/product";
import { NavBar } from "@/ui/frame/NavBar";

export type SignInPanelState = "idle" | "opening" | "waiting" | "completing" | "start-error" | "completion-error";

/** How long the panel waits between two status checks while the browser sign-in runs. */
export const SIGN_IN_POLL_MS = 500;

export interface DesktopBrowserSignInProps {
  /** Where to go once signed in. */
  redirect: string;
  onExit: () => void;
}

const pressableStates: readonly SignInPanelState[] = ["idle", "start-error", "completion-error"];
const busyStates: readonly SignInPanelState[] = ["opening", "completing"];

/** The desktop sign-in: the system browser signs in, the panel waits for the native side to hold the session. */
export function DesktopBrowserSignIn({ redirect, onExit }: DesktopBrowserSignInProps) {
  const [state, setState] = useState<SignInPanelState>("idle");
  const client = useApolloClient();
  const { login } = useAuth();

  const complete = useEffectEvent((status: DesktopSessionStatus) => {
    setState("completing");
    login({ client, redirect, session: status }).then(
      () => {
        if (status.earlierSessionUnreadable) {
          Toast.show(__("Your earlier session could not be read. It was kept aside, and you are signed in again."), {
            autoHide: false,
          });
        }
      },
      () => setState("completion-error"),
    );
  });

  useEffect(() => {
    if (state !== "waiting") return;
    // Each check starts only once the previous one has answered; leaving "waiting" drops whatever is pending.
    let cancelled = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const poll = async () => {
      let status: DesktopSessionStatus;
      try {
        status = await getDesktopSessionStatus();
      } catch {
        if (!cancelled) setState("completion-error");
        return;
      }
      if (cancelled) return;
      if (status.authenticated) complete(status);
      else if (!status.attemptActive) setState("completion-error");
      else timer = setTimeout(() => void poll(), SIGN_IN_POLL_MS);
    };
    void poll();
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
  }, [state]);

  const open = () => {
    if (!pressableStates.includes(state)) return;
    setState("opening");
    beginDesktopAuth().then(
      () => setState("waiting"),
      () => setState("start-error"),
    );
  };

  const error =
    state === "start-error"
      ? __("Could not start browser sign-in. Check your browser and try again.")
      : state === "completion-error"
        ? __("Sign-in could not be completed. Please try again.")
        : null;

  return (
    <YStack testID="DesktopBrowserSignIn" flex={1}>
      <PageHead title={__("Sign In")} />
      <NavBar isModal title={__("Sign In")} left={{ type: "back", onPress: onExit, testID: "DesktopBrowserSignIn.Back" }} />
      <YStack gap="$4" padding="$5" paddingTop="$6">
        <H2 size="$7">{__("Continue in your browser")}</H2>
        <Paragraph color="$color11">
          {__("Use your browser to sign in securely, then return to the %s desktop app.", PRODUCT.name)}
        </Paragraph>
        <Button
          testID="DesktopBrowserSignIn.OpenBrowser"
          theme="blue"
          size="$4"
          icon={busyStates.includes(state) ? <Spinner size="small" /> : <ExternalLink size={18} />}
          disabled={!pressableStates.includes(state)}
          opacity={pressableStates.includes(state) ? 1 : 0.7}
          onPress={open}
        >
          {state === "waiting" ? __("Browser sign-in opened") : __("Continue in browser")}
        </Button>
        {state === "waiting" && (
          <Paragraph testID="DesktopBrowserSignIn.Waiting" color="$color11">
            {__("Complete sign-in in your browser to continue.")}
          </Paragraph>
        )}
        {error !== null && (
          <Paragraph testID="DesktopBrowserSignIn.Error" color="$red10">
            {error}
          </Paragraph>
        )}
      </YStack>
    </YStack>
  );
}
