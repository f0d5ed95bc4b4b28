"use client";

import { Briefcase, Building2, Check, Mail, Sparkles, User, Users, type LucideIcon } from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { trackWebEvent } from "@/data/analytics";
import { planFor, subscribeAnalytics } from "./checkout";
import type { BillingInterval, ServicePlanTier } from "@/money";
import { __ } from "@/i18n";
import LinkButton from "@/routing/RouterLink";
import { ProductSettings } from "@/settings/productSettings";
import { iconColor } from "@/ui/iconColor";
import { PriceText } from "@/ui/money/PriceText";
import type { PlanAction } from "./planActions";
import type { PlanCardText } from "./planTexts";
import { SubscriptionPurchase, type PurchaseResult } from "./SubscriptionPurchase";

const PLAN_ICONS: Record<ServicePlanTier, LucideIcon> = { personal: User, professional: Briefcase, team: Users, company: Building2 };

export interface PlanCardProps {
  plan: PlanCardText;
  period: BillingInterval;
  current: boolean;
  action: PlanAction;
  purchase: (purchase: { productId: string }) => Promise<PurchaseResult>;
}

function Badge({ testID, text, color }: { testID: string; text: string; color: "blue" | "green" }) {
  return (
    <XStack testID={testID} paddingHorizontal="$2.5" paddingVertical="$1" borderRadius="$10" backgroundColor={`$${color}4`}>
      <SizableText size="$2" fontWeight="600" color={`$${color}11`}>
        {text}
      </SizableText>
    </XStack>
  );
}

function CardAction({ plan, period, action, purchase }: Pick<PlanCardProps, "plan" | "period" | "action" | "purchase">) {
  const testID = `SubscribeScreen.Plan:${plan.tier}.Action`;
  switch (action.kind) {
    case "none":
      return null;
    case "signIn":
      return (
        <LinkButton testID={testID} href="/signin" theme="blue" width="100%">
          {action.startFree ? __("Sign in to start free") : __("Sign in to continue")}
        </LinkButton>
      );
    case "current":
      return (
        <Button testID={testID} disabled opacity={0.6} width="100%">
          {__("Current plan")}
        </Button>
      );
    case "included":
      return (
        <Button testID={testID} disabled opacity={0.6} width="100%">
          {__("Included")}
        </Button>
      );
    case "subscribe": {
      const planId = planFor(plan.tier as "professional" | "team", period);
      return (
        <SubscriptionPurchase
          subscriptionId={planId}
          analytics={subscribeAnalytics(planId)}
          onPurchaseSuccess={purchase}
          buttonProps={{ width: "100%" }}
          buttonText={__("Subscribe to %s", plan.name)}
        />
      );
    }
    case "contact":
      return (
        <LinkButton
          testID={testID}
          href={ProductSettings.forms.contact}
          icon={<Mail size={16} />}
          width="100%"
          onPress={() => void trackWebEvent("generate_lead", { cta_location: "plans", lead_type: "form", plan: "company" })}
        >
          {__("Contact us")}
        </LinkButton>
      );
  }
}

/** One plan: its price for the chosen period, AI allowance, inclusions and the action the viewer can take. */
export function PlanCard({ plan, period, current, action, purchase }: PlanCardProps) {
  const Icon = PLAN_ICONS[plan.tier];
  const price = plan.price[period];
  const testID = `SubscribeScreen.Plan:${plan.tier}`;
  return (
    <YStack
      testID={testID}
      data-current={current || undefined}
      flexBasis="23%"
      flexGrow={1}
      minWidth={250}
      minHeight={560}
      $max-lg={{ flexBasis: "45%" }}
      $max-sm={{ flexBasis: "100%" }}
      padding="$5"
      gap="$3"
      borderRadius="$6"
      borderWidth={current ? 2 : 1}
      borderColor={current ? "$blue10" : "$borderColor"}
      backgroundColor={current ? "$blue2" : "$background"}
    >
      <XStack alignItems="center" justifyContent="space-between" gap="$2">
        <YStack width={40} height={40} borderRadius={20} alignItems="center" justifyContent="center" backgroundColor="$color3">
          <Icon size={20} color={iconColor("$color11")} aria-hidden />
        </YStack>
        {current ? (
          <Badge testID={`${testID}.Badge`} text={__("Current plan")} color="blue" />
        ) : plan.tier === "professional" ? (
          <Badge testID={`${testID}.Badge`} text={__("Recommended")} color="green" />
        ) : null}
      </XStack>
      <SizableText testID={`${testID}.Name`} size="$7" fontWeight="700">
        {plan.name}
      </SizableText>
      <SizableText size="$3" color="$color11">
        {plan.description}
      </SizableText>
      <YStack testID={`${testID}.Price`} gap="$1">
        <XStack alignItems="baseline" gap="$2" flexWrap="wrap">
          {typeof price === "number" ? <PriceText amount={price} currency="USD" size="$9" /> : <SizableText size="$9" fontWeight="bold">{price}</SizableText>}
          <SizableText size="$3" color="$color11">
            {plan.period}
          </SizableText>
        </XStack>
        {period === "yearly" && typeof price === "number" ? (
          <SizableText testID={`${testID}.BilledYearly`} size="$2" fontWeight="600" color="$green10">
            {__("billed yearly")}
          </SizableText>
        ) : null}
      </YStack>
      <XStack alignItems="center" gap="$2">
        <Sparkles size={16} color={iconColor("$blue10")} aria-hidden />
        <SizableText testID={`${testID}.Allowance`} size="$3" fontWeight="600">
          {plan.allowance}
        </SizableText>
      </XStack>
      <SizableText size="$3" color="$color11">
        {plan.audience}
      </SizableText>
      {/* Grows to push the action down, never shrinks under it. */}
      <YStack testID={`${testID}.Inclusions`} gap="$2" flexGrow={1} flexShrink={0}>
        {plan.inclusions.map((inclusion) => (
          <XStack key={inclusion} alignItems="center" gap="$2">
            <Check size={16} color={iconColor("$green10")} aria-hidden />
            <SizableText size="$3">{inclusion}</SizableText>
          </XStack>
        ))}
      </YStack>
      <CardAction plan={plan} period={period} action={action} purchase={purchase} />
    </YStack>
  );
}
