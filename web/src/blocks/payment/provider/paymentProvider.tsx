"use client";

import { useAtomValue } from "jotai";
import { createContext, useCallback, useContext, useEffect, useState, type ReactNode } from "react";
import { environmentAtom } from "@/data/storage/settingsCells";
import { EnvironmentConfig } from "@/settings/environment";
import { createServiceCardProvider } from "./serviceCardProvider";
import type { PaymentProviderObject } from "./types";

// Which provider object the card fields and payments use. The provider's remote script is loaded only when the
// build carries a publishable key (maker-settings.json); without one, the service's test provider stands in.

export type ProviderSource = { kind: "script"; publishableKey: string } | { kind: "service"; origin: string };

/** The key of the production environment when the environment cell says production, else the selected one's. */
export function providerSource(environmentCell: string | null | undefined, config = EnvironmentConfig): ProviderSource {
  const key = environmentCell === "production" ? config.environments.production.stripe.publishableKey : config.stripe.publishableKey;
  if (key) return { kind: "script", publishableKey: key };
  return { kind: "service", origin: new URL(config.apiEndpoint).origin };
}

const loaded = new Map<string, Promise<PaymentProviderObject | null>>();

async function loadScriptProvider(publishableKey: string): Promise<PaymentProviderObject | null> {
  const { loadStripe } = await import("@stripe/stripe-js/pure");
  return (await loadStripe(publishableKey)) as unknown as PaymentProviderObject | null;
}

/** The provider object of a source, loaded once per key (or service origin) and shared by every form of the page. */
function loadPaymentProvider(source: ProviderSource): Promise<PaymentProviderObject | null> {
  const cacheKey = source.kind === "script" ? `key:${source.publishableKey}` : `service:${source.origin}`;
  let pending = loaded.get(cacheKey);
  if (!pending) {
    pending =
      source.kind === "script"
        // A provider that cannot load is null, which the payment flow reports.
        ? loadScriptProvider(source.publishableKey).catch(() => null)
        : Promise.resolve(createServiceCardProvider(source.origin));
    loaded.set(cacheKey, pending);
  }
  return pending;
}

const ProviderOverride = createContext<PaymentProviderObject | null>(null);

/** Puts a given provider object in place of the configured one (the unit tests' fake). */
export function PaymentProviderOverride({ provider, children }: { provider: PaymentProviderObject; children: ReactNode }) {
  return <ProviderOverride.Provider value={provider}>{children}</ProviderOverride.Provider>;
}

/** Loads the page's provider object when asked (for a payment's next action), not before. */
export function usePaymentProviderLoader(): () => Promise<PaymentProviderObject | null> {
  const override = useContext(ProviderOverride);
  const environment = useAtomValue(environmentAtom);
  return useCallback(() => (override ? Promise.resolve(override) : loadPaymentProvider(providerSource(environment))), [override, environment]);
}

export type PaymentProviderState = { status: "loading" } | { status: "ready"; provider: PaymentProviderObject } | { status: "unavailable" };

/** The page's provider object, loaded after mounting. */
export function usePaymentProvider(): PaymentProviderState {
  const override = useContext(ProviderOverride);
  const environment = useAtomValue(environmentAtom);
  const [state, setState] = useState<PaymentProviderState>(override ? { status: "ready", provider: override } : { status: "loading" });
  useEffect(() => {
    if (override) return;
    let live = true;
    void loadPaymentProvider(providerSource(environment)).then((provider) => {
      if (live) setState(provider ? { status: "ready", provider } : { status: "unavailable" });
    });
    return () => {
      live = false;
    };
  }, [override, environment]);
  return state;
}
