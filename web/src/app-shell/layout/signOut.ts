"use client";

import { useApolloClient } from "@apollo/client";
import { useSetAtom } from "jotai";
import { accessTokenAtom } from "@/data/session/clientSession";
import { logoutDesktopSession } from "@/data/session/desktopAuthClient";
import { currentOrganizationAtom } from "@/data/storage/settingsCells";
import { __ } from "@/i18n/localisation";
import { useRouter } from "@/routing/useRouter";
import { Alert } from "@/feedback/Alert";

/** Signs out: the native session first; only once it is gone does the page forget the viewer. */
export function useSignOut(): () => Promise<boolean> {
  const client = useApolloClient();
  const setSession = useSetAtom(accessTokenAtom);
  const setOrganization = useSetAtom(currentOrganizationAtom);
  const router = useRouter();
  return async () => {
    try {
      await logoutDesktopSession();
    } catch {
      Alert.alert(__("Could not sign out"), __("Check your connection and try again. You are still signed in."));
      return false;
    }
    setSession(null);
    setOrganization(null);
    void router.replace("/signin");
    await client.clearStore().catch(() => {});
    return true;
  };
}
