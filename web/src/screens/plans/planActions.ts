import type { ServicePlanTier } from "@/money";

export type PlanAction =
  | { kind: "none" }
  | { kind: "signIn"; startFree: boolean }
  | { kind: "current" }
  | { kind: "included" }
  | { kind: "subscribe" }
  | { kind: "contact" };

export interface PlanViewer {
  loading: boolean;
  signedIn: boolean;
  currentTier: ServicePlanTier;
}

/** What a plan card offers, decided in this order: nothing while loading, sign in, current, included, buy, ask. */
export function planAction(tier: ServicePlanTier, { loading, signedIn, currentTier }: PlanViewer): PlanAction {
  if (loading) return { kind: "none" };
  if (tier === "personal" && !signedIn) return { kind: "signIn", startFree: true };
  if (tier === currentTier) return { kind: "current" };
  if (tier === "personal") return { kind: "included" };
  if (tier === "company") return { kind: "contact" };
  return signedIn ? { kind: "subscribe" } : { kind: "signIn", startFree: false };
}
