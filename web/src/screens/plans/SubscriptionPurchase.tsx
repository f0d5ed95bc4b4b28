"use client";

import { useAtomValue } from "jotai";
import { useState, type ReactNode } from "react";
import { trackWebEvent } from "@/data/analytics";
import { currencyAtom } from "@/data";
import { __ } from "@/i18n";
import { sendBrowserTo } from "@/routing/browserNavigation";
import LinkButton from "@/routing/RouterLink";
import { SubscribeButton, type SubscribeButtonProps, type SubscriptionInterval } from "@/ui/money/SubscribeButton";

export interface SubscriptionVendor {
  id: string;
  isSubscribed?: boolean | null;
  subscriptionPrice?: string | null;
  subscriptionInterval?: SubscriptionInterval | null;
}

export interface PurchaseResult {
  /** The payment provider's page the purchase continues on. */
  checkoutUrl?: string;
  originalTransactionId?: string;
  transactionId?: string;
  purchaseToken?: string;
}

export interface SubscriptionPurchaseProps {
  analytics?: Record<string, unknown>;
  vendor?: SubscriptionVendor | null;
  subscriptionId?: string;
  onPurchaseSuccess: (purchase: { productId: string }) => Promise<PurchaseResult | void> | PurchaseResult | void;
  buttonProps?: SubscribeButtonProps["buttonProps"];
  buttonText?: ReactNode;
}

/** Subscribes to a creator or a plan; an answer with a checkout address leaves for the payment provider's page. */
export function SubscriptionPurchase({ analytics, vendor, subscriptionId, onPurchaseSuccess, buttonProps, buttonText }: SubscriptionPurchaseProps) {
  const currency = useAtomValue(currencyAtom);
  const [loading, setLoading] = useState(false);
  const productId = subscriptionId ?? vendor?.id ?? "";

  if (vendor?.isSubscribed) {
    return (
      <LinkButton testID="SubscriptionPurchase.Manage" href="/subscriptions" width={buttonProps?.width}>
        {__("Manage Subscription")}
      </LinkButton>
    );
  }

  const purchase = async () => {
    setLoading(true);
    trackWebEvent("begin_checkout", analytics);
    try {
      const result = await onPurchaseSuccess({ productId });
      if (result && result.checkoutUrl) {
        sendBrowserTo(result.checkoutUrl);
        return;
      }
    } catch {
      // The purchase step reports its own failure; the button returns to its normal state.
    }
    setLoading(false);
  };

  return (
    <SubscribeButton
      subscriptionId={productId}
      loading={loading}
      price={vendor?.subscriptionPrice}
      currency={currency ?? "USD"}
      interval={vendor?.subscriptionInterval}
      onPress={() => void purchase()}
      buttonProps={buttonProps}
      buttonText={buttonText}
    />
  );
}
