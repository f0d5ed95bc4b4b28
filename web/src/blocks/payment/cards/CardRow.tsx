"use client";

import { Check, CreditCard } from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { __ } from "@/i18n/localisation";
import { ListRow } from "@/ui/frame/ListRow";
import { cardBrandKey, cardDetails, cardExpiry, maskedCardNumber, type CardBrandKey, type CardNode } from "./cardRecord";

// Brand marks are drawn as coloured badges; names of brands are not texts to translate.
const BRAND_MARKS: Record<Exclude<CardBrandKey, "generic">, { mark: string; color: string }> = {
  visa: { mark: "VISA", color: "#1a1f71" },
  mastercard: { mark: "MC", color: "#eb001b" },
  amex: { mark: "AMEX", color: "#2e77bc" },
  discover: { mark: "DISC", color: "#e55c20" },
  jcb: { mark: "JCB", color: "#0b7a3e" },
  diners: { mark: "DC", color: "#004a97" },
};

export function CardBrandIcon({ brand, size = 1 }: { brand: string | null; size?: number }) {
  const key = cardBrandKey(brand);
  if (key === "generic") {
    return (
      <YStack testID="CardBrand:generic" aria-label={__("Card")}>
        <CreditCard size={28 * size} />
      </YStack>
    );
  }
  const { mark, color } = BRAND_MARKS[key];
  return (
    <XStack testID={`CardBrand:${key}`} aria-label={brand ?? key} width={44 * size} height={28 * size} borderRadius="$2" style={{ backgroundColor: color }} alignItems="center" justifyContent="center">
      <SizableText size="$1" fontWeight="800" color="white" fontSize={11 * size}>
        {mark}
      </SizableText>
    </XStack>
  );
}

export interface CardRowProps {
  card: CardNode;
  isDefault?: boolean;
  selected?: boolean;
  mini?: boolean;
  onPress?: () => void;
  testID?: string;
}

/** A saved card: brand, last digits, and unless mini the holder's name, the expiry and the default mark. */
export function CardRow({ card, isDefault = false, selected = false, mini = false, onPress, testID }: CardRowProps) {
  const details = cardDetails(card);
  const right = (
    <XStack alignItems="center" gap="$2">
      {mini ? null : (
        <YStack alignItems="flex-end">
          <SizableText size="$3" testID="CardRow.Expiry">
            {cardExpiry(details)}
          </SizableText>
          {isDefault ? (
            <SizableText size="$2" color="$color10" testID="CardRow.Default">
              {__("Default")}
            </SizableText>
          ) : null}
        </YStack>
      )}
      {selected ? <Check size={18} color="var(--blue10)" aria-label={__("Selected")} /> : null}
    </XStack>
  );
  return (
    <ListRow
      testID={testID ?? `CardRow:${card.id}`}
      title={maskedCardNumber(details.last4)}
      subtitle={mini || !details.name ? undefined : details.name}
      leftView={<CardBrandIcon brand={details.brand} />}
      rightView={right}
      onPress={onPress}
      {...(mini ? { borderWidth: 0, style: { backgroundColor: "transparent" } } : { borderWidth: 1, borderColor: "$borderColor", borderRadius: "$4" })}
    />
  );
}
