import { ApolloClient, ApolloLink, split, type NormalizedCacheObject } from "@apollo/client";
import { RealtimeLink } from "@/data/realtime/realtimeLink";
import type { NativeWebSocketClass } from "@/data/realtime/ticketedWebSocket";
import { desktopAuthenticatedFetch, type DesktopFetchInit } from "@/data/session/desktopAuthClient";
import { createServiceCache } from "./cache";
import {
  createDeviceHeaderLink,
  createErrorObserverLink,
  createRetryLink,
  createServiceHttpLink,
  createTimingLink,
  isOperationOfType,
  type LinkFailureObserver,
} from "./links";

export type ServiceClient = ApolloClient<NormalizedCacheObject> & { realtime: RealtimeLink };

export interface ServiceClientOptions {
  endpoint: string;
  deviceId: () => string | null;
  /** Whether a client session exists at the moment a request leaves. */
  hasSession: () => boolean;
  failureObservers?: readonly LinkFailureObserver[];
  webSocket?: NativeWebSocketClass;
}

type ServiceFetch = (url: string, init?: DesktopFetchInit) => Promise<Response>;

/** Signed through the desktop session while one exists, else the web view's plain fetch. */
function createServiceFetch(hasSession: () => boolean): ServiceFetch {
  return (url, init) => (hasSession() ? desktopAuthenticatedFetch(url, init) : fetch(url, init));
}

export function createServiceClient(options: ServiceClientOptions): ServiceClient {
  const serviceFetch = createServiceFetch(options.hasSession);
  const http = ApolloLink.from([
    createErrorObserverLink(options.failureObservers ?? []),
    createTimingLink(),
    createRetryLink(),
    createDeviceHeaderLink(options.deviceId),
    createServiceHttpLink(options.endpoint, serviceFetch as typeof fetch),
  ]);
  const realtime = new RealtimeLink({
    endpoint: options.endpoint,
    fetch: serviceFetch,
    deviceId: options.deviceId,
    webSocket: options.webSocket,
  });
  const client = new ApolloClient({
    link: split(({ query }) => isOperationOfType(query, "subscription"), realtime, http),
    cache: createServiceCache(),
    // No browser extension reaches the program's web view; connecting only leaves a timer that reads `window`.
    devtools: { enabled: false },
    defaultOptions: {
      watchQuery: { fetchPolicy: "cache-first", errorPolicy: "none" },
      query: { fetchPolicy: "cache-first", errorPolicy: "none" },
      mutate: { errorPolicy: "none" },
    },
  });
  return Object.assign(client, { realtime });
}
