"use client";

import type { ReactNode } from "react";
import { SizableText, Spinner, XStack, type ButtonProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n";
import { ProductSettings } from "@/settings/productSettings";
import { PriceText } from "./PriceText";

export type SubscriptionInterval = "WEEK" | "MONTH" | "YEAR";

export interface SubscriptionSummaryProps {
  amount?: number | null;
  price?: string | null;
  currency?: string | null;
  interval?: SubscriptionInterval | null;
}

/** A subscription's price and period: "$4.99/Month". */
export function SubscriptionSummary({ amount, price, currency, interval }: SubscriptionSummaryProps) {
  const period = interval ? ProductSettings.interval[interval]?.singular : undefined;
  return (
    <XStack alignItems="baseline">
      <PriceText amount={amount} price={price} currency={currency} color="inherit" />
      <SizableText size="$4" color="inherit">
        /{period ?? ""}
      </SizableText>
    </XStack>
  );
}

export interface SubscribeButtonProps extends SubscriptionSummaryProps {
  subscriptionId: string;
  loading?: boolean;
  onPress?: () => void;
  /** Only the width, disabled state and icon are taken. */
  buttonProps?: Pick<ButtonProps, "width" | "disabled" | "icon">;
  buttonText?: ReactNode;
}

/** The primary subscribe action, busy with "Loading" while a purchase is under way. */
export function SubscribeButton({ subscriptionId, loading = false, amount, price, currency, interval, onPress, buttonProps, buttonText }: SubscribeButtonProps) {
  const label = loading ? (
    __("Loading")
  ) : buttonText !== undefined ? (
    buttonText
  ) : (
    <XStack alignItems="baseline" gap="$1">
      <SizableText size="$4" color="inherit">
        {__("Subscribe")} •
      </SizableText>
      <SubscriptionSummary amount={amount} price={price} currency={currency} interval={interval} />
    </XStack>
  );
  return (
    <Button
      testID={`SubscribeButton.Button:${subscriptionId}`}
      backgroundColor="$blue10"
      color="white"
      hoverStyle={{ backgroundColor: "$blue11" }}
      pressStyle={{ backgroundColor: "$blue11" }}
      margin={buttonProps ? undefined : "$6"}
      width={buttonProps?.width}
      disabled={loading || !!buttonProps?.disabled}
      aria-busy={loading || undefined}
      icon={loading ? <Spinner size="small" /> : buttonProps?.icon}
      onPress={onPress}
    >
      {label}
    </Button>
  );
}
