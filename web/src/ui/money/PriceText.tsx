"use client";

import type { ComponentProps } from "react";
import { SizableText } from "tamagui";
import { formatAmount, getTierPrice } from "@/money";
import { __ } from "@/i18n";

export interface PriceTextProps extends Omit<ComponentProps<typeof SizableText>, "children"> {
  /** The price in the currency's ordinary units; wins over `price`. */
  amount?: number | null;
  /** Text shown before the amount. */
  raw?: string | null;
  /** A price tier, priced in `currency`. */
  price?: string | null;
  currency?: string | null;
}

interface PricedAmount {
  amount: number | null;
  currency: string | null;
}

/** The amount and the currency it is written in: a tier not priced in the currency falls back to its USD price. */
function priceAmount({ amount, raw, price, currency }: Pick<PriceTextProps, "amount" | "raw" | "price" | "currency">): PricedAmount {
  if (amount !== undefined && amount !== null) return { amount, currency: currency ?? null };
  if (raw || !price || !currency) return { amount: null, currency: currency ?? null };
  const local = getTierPrice(price, currency);
  if (local !== null) return { amount: local, currency };
  const usd = getTierPrice(price, "USD");
  return usd === null ? { amount: null, currency } : { amount: usd, currency: "USD" };
}

/** The text of a price: `raw`, then the amount after its currency's symbol, or "Free" when there is neither. */
export function priceText(props: Pick<PriceTextProps, "amount" | "raw" | "price" | "currency">): string {
  const { amount, currency } = priceAmount(props);
  const raw = props.raw ?? "";
  if (amount === null) return raw ? raw : __("Free");
  return `${raw}${formatAmount(amount, currency)}`;
}

/** A price wherever one is shown: bold at size step 4 unless styled otherwise. */
export function PriceText({ amount, raw, price, currency, ...textProps }: PriceTextProps) {
  return (
    <SizableText size="$4" fontWeight="bold" {...textProps}>
      {priceText({ amount, raw, price, currency })}
    </SizableText>
  );
}
