"use client";

import type { ApolloClient } from "@apollo/client";
import { useStore } from "jotai";
import { useMemo } from "react";
import { usePurgePersistedCache } from "@/data/client/persistedCache";
import { accessTokenAtom, createClientSession } from "@/data/session/clientSession";
import { logoutDesktopSession } from "@/data/session/desktopAuthClient";
import { currentOrganizationAtom } from "@/data/storage/settingsCells";
import { Alert } from "@/feedback/Alert";
import { __ } from "@/i18n/localisation";
import { useRouter } from "@/routing/useRouter";

type StoreOwner = Pick<ApolloClient<unknown>, "clearStore">;

interface LoginOptions {
  client: StoreOwner;
  /** Where to go once signed in; "/" when none is given. */
  redirect?: string;
  /** The native session status that says who signed in. */
  session: unknown;
}

export interface Auth {
  login(options: LoginOptions): Promise<void>;
  /** Yields false, changing nothing, when the native side could not end the session. */
  logout(options: { client: StoreOwner }): Promise<boolean>;
}

/** Signing in and out on the page's side; the native session itself is started and ended by the native side. */
export function useAuth(): Auth {
  const store = useStore();
  const router = useRouter();
  const purgePersistedCache = usePurgePersistedCache();
  return useMemo(
    () => ({
      async login({ client, redirect, session }) {
        store.set(accessTokenAtom, createClientSession(session) ?? { session: true });
        store.set(currentOrganizationAtom, null);
        await client.clearStore();
        void router.replace(redirect ?? "/");
      },
      async logout({ client }) {
        try {
          await logoutDesktopSession();
        } catch {
          Alert.alert(__("Could not sign out"), __("Check your connection and try again. You are still signed in."));
          return false;
        }
        store.set(accessTokenAtom, null);
        store.set(currentOrganizationAtom, null);
        void router.replace("/signin");
        // Signed out either way: a cache left behind is purged when the next identity starts.
        await client.clearStore().catch(() => {});
        await purgePersistedCache().catch(() => {});
        return true;
      },
    }),
    [store, router, purgePersistedCache],
  );
}
