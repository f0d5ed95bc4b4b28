"use client";

import { ApolloProvider } from "@apollo/client";
import { useAtomValue, useStore } from "jotai";
import { useCallback, useEffect, useMemo, useState, type ReactNode } from "react";
import { View } from "react-native";
import { EnvironmentConfig } from "@/settings/environment";
import { CachePersistence, identityKey } from "@/data/client/cachePersistence";
import { ApolloIdentityReadyProvider, CacheRestoredProvider } from "@/data/client/identityReady";
import { PersistedCacheProvider } from "@/data/client/persistedCache";
import { createServiceClient, type ServiceClient } from "@/data/client/serviceClient";
import { createServiceProgressPersistence } from "@/data/progress/serviceProgressPersistence";
import { keepBeforeWindowCloses } from "@/desktop/windowClose";
import { DocumentProgressPersistenceContext } from "@/documents/progress/progressPersistence";
import { RealtimeListener } from "@/data/realtime/RealtimeListener";
import { accessTokenAtom, createClientSession, loadableAccessTokenAtom, sessionChanged } from "@/data/session/clientSession";
import { getDesktopSessionStatus, refreshDesktopSession } from "@/data/session/desktopAuthClient";
import { createSessionLoop } from "@/data/session/sessionLoop";
import { resolveDeviceId } from "@/data/storage/deviceId";
import { deviceIdAtom, loadableDeviceIdAtom } from "@/data/storage/settingsCells";

type Store = ReturnType<typeof useStore>;

interface PageClient {
  client: ServiceClient;
  deviceId: string | null;
}

function createPageClient(store: Store): PageClient {
  const endpoint = EnvironmentConfig.apiEndpoint;
  const deviceId = typeof window === "undefined" ? null : resolveDeviceId(store.get(deviceIdAtom));
  const client = createServiceClient({
    endpoint,
    deviceId: () => store.get(deviceIdAtom) ?? deviceId,
    hasSession: () => !!store.get(accessTokenAtom),
  });
  return { client, deviceId };
}

function useSessionLoop(store: Store): boolean {
  const [checked, setChecked] = useState(false);
  useEffect(() => {
    const loop = createSessionLoop({
      getStatus: getDesktopSessionStatus,
      refresh: refreshDesktopSession,
      onStatus(status) {
        const next = createClientSession(status);
        if (sessionChanged(store.get(accessTokenAtom), next)) store.set(accessTokenAtom, next);
        setChecked(true);
      },
    });
    loop.start();
    return () => loop.dispose();
  }, [store]);
  return checked;
}

/** The one service client of the page, with its session, persisted cache and realtime channel. */
export function Provider({ children }: { children: ReactNode }) {
  const store = useStore();
  const [{ client, deviceId }] = useState(() => createPageClient(store));
  const [persistence] = useState(() =>
    typeof window === "undefined"
      ? null
      : new CachePersistence(client, EnvironmentConfig.apiEndpoint, window.localStorage),
  );
  const progressPersistence = useMemo(() => createServiceProgressPersistence(client, () => persistence?.persist()), [client, persistence]);
  const session = useAtomValue(accessTokenAtom);
  const loadableSession = useAtomValue(loadableAccessTokenAtom);
  const loadableDeviceId = useAtomValue(loadableDeviceIdAtom);
  const sessionChecked = useSessionLoop(store);
  const identityReady =
    sessionChecked && loadableSession.state === "hasData" && loadableDeviceId.state === "hasData";
  const key = identityKey(session);
  const [restored, setRestored] = useState(persistence === null);

  useEffect(() => {
    const loaded = store.get(loadableDeviceIdAtom);
    if (deviceId && loaded.state === "hasData" && !loaded.data) store.set(deviceIdAtom, deviceId);
  }, [store, deviceId, loadableDeviceId]);

  useEffect(() => {
    if (identityReady && persistence) void persistence.activate(store.get(accessTokenAtom)).then(() => setRestored(true));
  }, [persistence, store, identityReady, key]);

  useEffect(() => () => persistence?.stop(), [persistence]);
  // The snapshot is written a moment after the cache changes; closing the window within that moment would leave
  // the copy from before the last save's answer for the next start.
  useEffect(() => (persistence ? keepBeforeWindowCloses(() => persistence.persist()) : undefined), [persistence]);
  const purgePersistedCache = useCallback(async () => persistence?.purge(), [persistence]);

  return (
    <ApolloProvider client={client}>
      <ApolloIdentityReadyProvider value={identityReady}>
        <CacheRestoredProvider value={restored}>
          <PersistedCacheProvider value={purgePersistedCache}>
            <RealtimeListener enabled={identityReady && !!session} viewerId={session?.sub} />
            <DocumentProgressPersistenceContext.Provider value={progressPersistence}>
              <View testID={session ? "Authenticated" : "Unauthenticated"} style={{ flex: 1 }}>
                {children}
              </View>
            </DocumentProgressPersistenceContext.Provider>
          </PersistedCacheProvider>
        </CacheRestoredProvider>
      </ApolloIdentityReadyProvider>
    </ApolloProvider>
  );
}
