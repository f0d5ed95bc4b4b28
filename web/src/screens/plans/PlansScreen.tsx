"use client";

import { useMutation, useQuery } from "@apollo/client";
import { useAtomValue } from "jotai";
import { useCallback, useEffect, useMemo, useState } from "react";
import { H1, H2, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { accessTokenAtom } from "@/data";
import { getServicePlanTier, getServicePlanTierFromLimits, type BillingInterval } from "@/money";
import { CreateSubscriptionCheckout, ViewerUsage } from "@/data/operations";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n";
import { getAppHomeHref } from "@/app-shell/layout/constants";
import { useDesktopHistory } from "@/routing/desktopHistory";
import { useLocalSearchParams } from "@/routing/params";
import { useRouter } from "@/routing/useRouter";
import { PRODUCT } from "@/settings/product";
import { LoadingBar, SegmentedControl } from "@/ui";
import { checkoutAddress, firstParam } from "./checkout";
import { Faq } from "./Faq";
import { FeatureComparison } from "./FeatureComparison";
import { planAction } from "./planActions";
import { PlanCard } from "./PlanCard";
import { faqEntries, featureRows, planCardTexts } from "./planTexts";
import type { PurchaseResult } from "./SubscriptionPurchase";
import { UsageSummary, type ViewerUsageRecord } from "./UsageSummary";
import { useCheckoutReturn } from "./useCheckoutReturn";
import { errorText } from "@/feedback/errorText";

interface ViewerUsageData {
  viewer: { id: string; servicePlan: string | null; usage: ViewerUsageRecord | null } | null;
}

interface CheckoutData {
  createSubscriptionCheckout: { id: string; url: string | null } | null;
}

type PlansParams = { checkout: string | string[]; session_id: string | string[]; redirect: string | string[] };


/** The plans on sale, the viewer's AI usage, and the checkout round trip of a plan subscription. */
export function PlansScreen() {
  const params = useLocalSearchParams<PlansParams>();
  const checkout = firstParam(params.checkout);
  const sessionId = firstParam(params.session_id);
  const redirect = firstParam(params.redirect);
  const session = useAtomValue(accessTokenAtom);
  const signedIn = !!session;
  const router = useRouter();

  const { data, loading: queryLoading, error, refetch } = useQuery<ViewerUsageData>(ViewerUsage, { skip: !signedIn, fetchPolicy: "cache-and-network" });
  const [createCheckout] = useMutation<CheckoutData>(CreateSubscriptionCheckout);
  const viewer = signedIn && !error ? (data?.viewer ?? null) : null;
  // Until the first session check nobody knows which actions apply.
  const loading = session === undefined || (signedIn && !error && (queryLoading || !data?.viewer));
  const plan = viewer?.servicePlan ?? null;
  const currentTier = plan ? getServicePlanTier(plan) : getServicePlanTierFromLimits(viewer?.usage?.limits);

  const [period, setPeriod] = useState<BillingInterval>("monthly");
  const [busy, setBusy] = useState(false);

  const refetchPlan = useCallback(async () => (await refetch()).data?.viewer?.servicePlan ?? null, [refetch]);
  const replace = useCallback((href: string) => void router.replace(href), [router]);
  useCheckoutReturn({ checkout, sessionId, redirect, signedIn, loading, plan, refetchPlan, setBusy, replace });

  const purchase = useCallback(
    async ({ productId }: { productId: string }): Promise<PurchaseResult> => {
      setBusy(true);
      try {
        const answer = await createCheckout({ variables: { input: { vendorId: productId, ...(typeof redirect === "string" ? { redirect } : {}) } } });
        return { checkoutUrl: checkoutAddress(answer.data?.createSubscriptionCheckout?.url) };
      } catch (failure) {
        Toast.show(errorText(failure), { type: "error" });
        throw failure;
      } finally {
        setBusy(false);
      }
    },
    [createCheckout, redirect],
  );

  // The plans are a stop on the way: Escape leaves them for where the person came from, or the home page.
  const { canGoBack } = useDesktopHistory();
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented || document.querySelector('[role="dialog"], [role="menu"]')) return;
      event.preventDefault();
      void (canGoBack ? router.back() : router.replace(getAppHomeHref()));
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [canGoBack, router]);

  const plans = planCardTexts();
  const rows = useMemo(() => featureRows(), []);
  const faq = useMemo(() => faqEntries(), []);

  return (
    <YStack testID="SubscribeScreen" position="relative" width="100%" alignItems="center">
      <LoadingBar loading={busy || (signedIn && queryLoading)} />
      <YStack width="100%" maxWidth={1280} padding={20} gap="$6">
        <YStack gap="$3" alignItems="center" paddingTop="$4">
          <H1 testID="SubscribeScreen.Title" size="$10" textAlign="center" maxWidth={820}>
            {__("Pricing that scales with your docs, team, and AI usage.")}
          </H1>
          <Paragraph size="$5" color="$color11" textAlign="center" maxWidth={760}>
            {__(
              "Start free, upgrade when %s becomes part of your client work, and move to Team or Company when shared workflows and higher AI volume matter.",
              PRODUCT.name,
            )}
          </Paragraph>
        </YStack>
        {viewer?.usage ? (
          <YStack gap="$3">
            <H2 size="$7">{__("Your current AI usage")}</H2>
            <UsageSummary usage={viewer.usage} />
          </YStack>
        ) : null}
        <XStack alignItems="center" justifyContent="center" gap="$3" flexWrap="wrap">
          <SegmentedControl
            testID="SubscribeScreen.Period"
            aria-label={__("Billing period")}
            value={period}
            onChange={(value) => setPeriod(value as BillingInterval)}
            items={[
              { value: "monthly", label: __("Pay monthly"), testID: "SubscribeScreen.Period.monthly" },
              { value: "yearly", label: __("Pay yearly"), testID: "SubscribeScreen.Period.yearly" },
            ]}
          />
          <SizableText size="$3" fontWeight="600" color="$green10">
            {__("Save up to 20% with yearly")}
          </SizableText>
        </XStack>
        <XStack testID="SubscribeScreen.Plans" flexWrap="wrap" gap="$4" alignItems="stretch">
          {plans.map((card) => (
            <PlanCard
              key={card.tier}
              plan={card}
              period={period}
              current={card.tier === currentTier}
              action={planAction(card.tier, { loading, signedIn, currentTier })}
              purchase={purchase}
            />
          ))}
        </XStack>
        <FeatureComparison planNames={plans.map((card) => card.name)} rows={rows} />
        <Faq entries={faq} />
        {signedIn && currentTier === "professional" ? (
          <XStack justifyContent="center">
            <Button testID="SubscribeScreen.Done" onPress={() => void router.back()}>
              {__("Done")}
            </Button>
          </XStack>
        ) : null}
      </YStack>
    </YStack>
  );
}
