"use client";

import { useApolloClient } from "@apollo/client";
import { useAtom } from "jotai";
import { useEffect, useRef } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { ToggleSwitch } from "@/ui/forms/ToggleSwitch";
import { useAuth } from "@/app-shell/auth/useAuth";
import { useSignedIn } from "@/app-shell/layout/navigationData";
import { PageHead } from "@/app-shell/PageHead";
import { singleKeyShortcutsEnabledAtom } from "@/data/storage/settingsCells";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n";
import { followOutsideLink } from "@/routing/outsideLinks";
import { useRouter } from "@/routing/useRouter";
import { ProductSettings } from "@/settings/productSettings";
import { ListRow } from "@/ui/frame/ListRow";
import { NavBar } from "@/ui/frame/NavBar";
import { RowGroup } from "@/ui/frame/RowGroup";
import { ScreenContainer } from "@/ui/frame/ScreenContainer";
import { useMountedNow } from "@/ui/useMountedNow";

/** How long "Version" must be held before advanced mode is offered. */
export const ADVANCED_HOLD_MS = 2000;

/** Pointer handlers that run `onHold` once a press has lasted `ms`; letting go earlier does nothing. */
function useHold(ms: number, onHold: () => void) {
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const release = () => {
    if (timer.current !== undefined) clearTimeout(timer.current);
    timer.current = undefined;
  };
  useEffect(() => release, []);
  return {
    onPointerDown: () => {
      release();
      timer.current = setTimeout(() => {
        timer.current = undefined;
        onHold();
      }, ms);
    },
    onPointerUp: release,
    onPointerLeave: release,
    onPointerCancel: release,
  };
}

function ShortcutsRow() {
  const [enabled, setEnabled] = useAtom(singleKeyShortcutsEnabledAtom);
  const label = __("Single-key shortcuts");
  return (
    <ListRow
      alignItems="center"
      title={label}
      subtitle={__("Use B to toggle the sidebar and N to create a new doc when you are not typing.")}
      numberOfLines={2}
      cursor="default"
      rightView={
        <ToggleSwitch testID="SettingsScreen.SingleKeyShortcuts" aria-label={label} checked={enabled !== false} onCheckedChange={(value) => void setEnabled(value)} />
      }
    />
  );
}

/** About the product: preferences, the version (held to reach advanced mode), the legal pages and signing out. */
export function SettingsScreen() {
  const signedIn = useSignedIn();
  const router = useRouter();
  const client = useApolloClient();
  const { logout } = useAuth();
  const now = useMountedNow();
  const hold = useHold(ADVANCED_HOLD_MS, () =>
    Alert.alert(__("Enter Advanced Mode?"), __("You are about to enter advanced mode where you can change things that may hinder the app from working."), [
      { text: __("Cancel"), style: "cancel" },
      { text: __("Enter"), style: "destructive", onPress: () => void router.push("/advanced") },
    ]),
  );
  const confirmSignOut = () =>
    Alert.alert(__("Sign out?"), __("Are you sure you want to sign out?"), [
      { text: __("Cancel"), style: "cancel" },
      { text: __("Sign Out"), style: "destructive", onPress: () => void logout({ client }) },
    ]);
  const title = __("About %s", ProductSettings.name);

  return (
    <ScreenContainer testID="SettingsScreen" size={720} paddingBottom="$8">
      <PageHead title={title} />
      <NavBar
        title={title}
        left={{ type: "back", onPress: () => void router.push(signedIn ? "/account" : "/signin"), testID: "SettingsScreen.Back" }}
      />
      <YStack gap="$4" padding="$4">
        <RowGroup>
          <ShortcutsRow />
        </RowGroup>
        <RowGroup>
          <ListRow
            alignItems="center"
            testID="SettingsScreen.Row.Advanced"
            title={__("Version")}
            cursor="default"
            rightView={<SizableText color="$color10">{ProductSettings.version}</SizableText>}
            {...hold}
          />
          <ListRow alignItems="center" testID="SettingsScreen.Row.TermsService" title={__("Terms of Service")} onPress={() => void followOutsideLink(ProductSettings.legal.terms)} />
          <ListRow alignItems="center" testID="SettingsScreen.Row.PrivacyPolicy" title={__("Privacy Policy")} onPress={() => void followOutsideLink(ProductSettings.legal.privacy)} />
        </RowGroup>
        {signedIn ? (
          <RowGroup>
            <ListRow alignItems="center" testID="SettingsScreen.Row.Logout" title={__("Sign Out")} color="$red10" onPress={confirmSignOut} />
          </RowGroup>
        ) : null}
        <XStack justifyContent="center">
          <SizableText testID="SettingsScreen.Footer" size="$2" color="$color9">
            {now ? `© ${now.getFullYear()} ${ProductSettings.company}` : ProductSettings.company}
          </SizableText>
        </XStack>
      </YStack>
    </ScreenContainer>
  );
}
