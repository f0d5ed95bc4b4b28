"use client";

import { useEffect, useRef } from "react";
import { trackWebEvent } from "@/data/analytics";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { useMounted } from "@/ui/useMounted";
import { checkoutReturnPath, recordPurchase } from "./checkout";

const PLAN_POLL_INTERVAL_MS = 1500;

export interface CheckoutReturn {
  checkout: string | undefined;
  sessionId: string | undefined;
  redirect: string | undefined;
  signedIn: boolean;
  loading: boolean;
  /** The viewer's plan id, or null while the service has not activated one. */
  plan: string | null;
  /** Asks the service for the viewer's plan again; answers the plan it now reports. */
  refetchPlan: () => Promise<string | null>;
  setBusy: (busy: boolean) => void;
  replace: (href: string) => void;
}

function pageStorage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

/** Acts once per visit on the outcome the payment provider sent the user back with. */
export function useCheckoutReturn({ checkout, sessionId, redirect, signedIn, loading, plan, refetchPlan, setBusy, replace }: CheckoutReturn): void {
  const handled = useRef<"canceled" | "active" | null>(null);
  const recorded = useRef(new Set<string>());
  const processingShown = useRef(false);
  // The outcome is told once the whole page, its toast host included, has mounted.
  const mounted = useMounted();

  useEffect(() => {
    if (!mounted) return;
    if (checkout === "canceled") {
      if (handled.current === "canceled") return;
      handled.current = "canceled";
      Toast.show(__("Checkout canceled"), { type: "loading" });
      replace("/plans");
      return;
    }
    if (checkout !== "success" || !signedIn || loading || plan === null || handled.current === "active") return;
    handled.current = "active";
    recordPurchase({ id: sessionId ?? plan, status: "ACTIVE", vendorId: plan }, { recorded: recorded.current, storage: pageStorage(), track: trackWebEvent });
    Toast.show(__("Your subscription is active."), { type: "success" });
    replace(checkoutReturnPath(redirect));
  }, [mounted, checkout, sessionId, redirect, signedIn, loading, plan, replace]);

  // Paid but not active yet: the provider confirms the payment to the service on its own time.
  const waiting = mounted && checkout === "success" && signedIn && !loading && plan === null && !!sessionId;
  const refetchRef = useRef(refetchPlan);
  refetchRef.current = refetchPlan;
  useEffect(() => {
    if (!waiting) return;
    let stopped = false;
    let first = true;
    setBusy(true);
    const poll = async () => {
      // An unanswered poll counts as not yet active: the processing note is shown and the next poll asks again.
      const current = await refetchRef.current().catch(() => null);
      if (stopped || !first) return;
      first = false;
      if (current !== null) return;
      setBusy(false);
      if (processingShown.current) return;
      processingShown.current = true;
      Toast.show(__("Your payment is processing. Your plan will activate after payment confirmation."), { type: "loading" });
    };
    void poll();
    const timer = setInterval(() => void poll(), PLAN_POLL_INTERVAL_MS);
    return () => {
      stopped = true;
      clearInterval(timer);
      setBusy(false);
    };
  }, [waiting, setBusy]);
}
