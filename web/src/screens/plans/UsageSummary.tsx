"use client";

import { AlertCircle, Sparkles } from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { getServicePlanNameFromLimits, getServicePlanTierFromLimits } from "@/money";
import { __ } from "@/i18n";
import { iconColor } from "@/ui/iconColor";

export interface ViewerUsageRecord {
  dailyCount: number;
  monthlyCount: number;
  limits: {
    servicePlan?: string | null;
    canUse: boolean;
    dailyLimit: number;
    monthlyLimit: number;
    dailyRemaining: number;
    monthlyRemaining: number;
  };
}

/** Count over limit in percent; a zero limit counts as used up. */
function usagePercent(count: number, limit: number): number {
  return limit > 0 ? (count / limit) * 100 : 100;
}

function usageBarColor(percent: number): "$red10" | "$orange10" | "$blue10" {
  if (percent > 90) return "$red10";
  if (percent > 80) return "$orange10";
  return "$blue10";
}

function UsageRow({ id, label, count, limit, remaining, warn }: { id: string; label: string; count: number; limit: number; remaining: number; warn: boolean }) {
  const percent = usagePercent(count, limit);
  return (
    <YStack gap="$1.5" testID={`UsageSummary.${id}`}>
      <XStack justifyContent="space-between" gap="$3" flexWrap="wrap">
        <SizableText size="$3" color="$color11">
          {label}
        </SizableText>
        <SizableText testID={`UsageSummary.${id}.Count`} size="$3" fontWeight="600" color={warn ? "$orange10" : "$color12"}>
          {`${count}/${limit} (${remaining} ${__("remaining")})`}
        </SizableText>
      </XStack>
      <YStack height={8} borderRadius={4} backgroundColor="$color4" overflow="hidden" role="progressbar" aria-label={label} aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(Math.min(percent, 100))}>
        <YStack testID={`UsageSummary.${id}.Bar`} data-color={usageBarColor(percent)} height="100%" width={`${Math.min(percent, 100)}%`} backgroundColor={usageBarColor(percent)} />
      </YStack>
    </YStack>
  );
}

/** The viewer's AI generations today and this month against the plan's limits. */
export function UsageSummary({ usage }: { usage: ViewerUsageRecord }) {
  const { limits } = usage;
  const paid = getServicePlanTierFromLimits(limits) !== "personal";
  const dailyPercent = usagePercent(usage.dailyCount, limits.dailyLimit);
  const monthlyPercent = usagePercent(usage.monthlyCount, limits.monthlyLimit);
  const warn = dailyPercent > 80 || monthlyPercent > 80;
  return (
    <YStack testID="UsageSummary" gap="$3" padding="$4" borderRadius="$4" borderWidth={1} borderColor="$borderColor" backgroundColor="$background">
      <XStack alignItems="center" gap="$2">
        <Sparkles size={18} color={iconColor(paid ? "$blue10" : "$color10")} aria-hidden />
        <SizableText testID="UsageSummary.Title" size="$5" fontWeight="600" flex={1}>
          {`${__("AI Generation Usage")} (${getServicePlanNameFromLimits(limits)} ${__("Tier")})`}
        </SizableText>
        {limits.canUse ? null : <AlertCircle data-testid="UsageSummary.Alert" size={18} color={iconColor("$red10")} aria-hidden />}
      </XStack>
      <UsageRow id="Daily" label={__("Daily Usage")} count={usage.dailyCount} limit={limits.dailyLimit} remaining={limits.dailyRemaining} warn={warn} />
      <UsageRow id="Monthly" label={__("Monthly Usage")} count={usage.monthlyCount} limit={limits.monthlyLimit} remaining={limits.monthlyRemaining} warn={warn} />
      {limits.canUse ? null : (
        <YStack testID="UsageSummary.Exceeded" padding="$3" borderRadius="$3" backgroundColor="$red3" borderWidth={1} borderColor="$red7">
          <SizableText size="$3" color="$red11">
            {__("Usage limit exceeded. Upgrade your plan for higher limits.")}
          </SizableText>
        </YStack>
      )}
    </YStack>
  );
}
