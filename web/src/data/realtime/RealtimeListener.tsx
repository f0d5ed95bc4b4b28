"use client";

import { useApolloClient } from "@apollo/client";
import { useEffect } from "react";
import type { ServiceClient } from "@/data/client/serviceClient";
import { NotifyUserSubscription } from "@/data/operations";
import { handleNotification } from "./notifications";

export interface RealtimeListenerProps {
  enabled: boolean;
  viewerId?: string;
}

/** Keeps the notification subscription open while enabled for a viewer; changes reach the cache as they come. */
export function RealtimeListener({ enabled, viewerId }: RealtimeListenerProps) {
  const client = useApolloClient() as ServiceClient;
  const realtime = client.realtime;

  useEffect(() => {
    if (!enabled || !viewerId || !realtime) return;
    let stopped = false;
    const subscription = client.subscribe({ query: NotifyUserSubscription }).subscribe({
      next: (message) => {
        if (stopped) return;
        // A notification only refreshes cached data; one that cannot be applied leaves what the service last sent.
        handleNotification(client, message.data).catch(() => {});
      },
      // The transport retries on its own; what reaches here ends this subscription for the session.
      error: () => {},
    });
    const onVisibility = () => {
      if (document.visibilityState === "visible") realtime.restart();
    };
    document.addEventListener("visibilitychange", onVisibility);
    return () => {
      stopped = true;
      document.removeEventListener("visibilitychange", onVisibility);
      subscription.unsubscribe();
      realtime.dispose();
    };
  }, [client, realtime, enabled, viewerId]);

  return null;
}
