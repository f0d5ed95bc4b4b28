"use client";

// The assistant's daily allowance as the service counts it, lowered at once when a request is sent.
import { getServicePlanTierFromLimits } from "@/money/servicePlans";
import { useApolloClient, useQuery, type DocumentNode } from "@apollo/client";
import { useCallback } from "react";
import { useSignedIn } from "@/app-shell/layout/navigationData";
import { useApolloIdentityReady } from "@/data";
import { Device, ViewerUsage } from "@/data/operations";

interface UsageLimits {
  servicePlan?: string | null;
  dailyRemaining?: number | null;
  monthlyRemaining?: number | null;
}

interface UsageRecord {
  dailyCount?: number | null;
  monthlyCount?: number | null;
  limits?: UsageLimits | null;
}

type UsageData = { viewer?: { usage?: UsageRecord | null } | null; device?: { usage?: UsageRecord | null } | null };

const UNKNOWN_DAILY_CREDITS = 10;

const minus = (value: number | null | undefined) => (typeof value === "number" ? value - 1 : value);
const plus = (value: number | null | undefined) => (typeof value === "number" ? value + 1 : value);

function lowerUsage(usage: UsageRecord | null | undefined): UsageRecord | null | undefined {
  if (!usage) return usage;
  const limits = usage.limits ? { ...usage.limits, dailyRemaining: minus(usage.limits.dailyRemaining), monthlyRemaining: minus(usage.limits.monthlyRemaining) } : usage.limits;
  return { ...usage, dailyCount: plus(usage.dailyCount), monthlyCount: plus(usage.monthlyCount), limits };
}

export function useAssistantUsage() {
  const ready = useApolloIdentityReady();
  const signedIn = useSignedIn();
  const client = useApolloClient();
  const viewer = useQuery<UsageData>(ViewerUsage, { skip: !ready || !signedIn, fetchPolicy: "cache-and-network" });
  const device = useQuery<UsageData>(Device, { skip: !ready || signedIn, fetchPolicy: "cache-and-network" });
  const usage = signedIn ? viewer.data?.viewer?.usage : device.data?.device?.usage;

  // A local cache write only: the service's own figures replace it at the next fetch.
  const spendOne = useCallback(() => {
    const lower = (query: DocumentNode, key: "viewer" | "device") => {
      try {
        client.cache.updateQuery<UsageData>({ query }, (data) => {
          const owner = data?.[key];
          return owner ? { ...data, [key]: { ...owner, usage: lowerUsage(owner.usage) } } : data;
        });
      } catch {
        // Figures that cannot be written stay as they were until the next fetch.
      }
    };
    lower(ViewerUsage, "viewer");
    lower(Device, "device");
  }, [client]);

  return {
    signedIn,
    dailyRemaining: usage?.limits?.dailyRemaining ?? UNKNOWN_DAILY_CREDITS,
    tier: getServicePlanTierFromLimits(usage?.limits),
    spendOne,
  };
}
