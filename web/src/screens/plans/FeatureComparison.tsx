"use client";

import { Check, Minus } from "lucide-react";
import { H2, SizableText, XStack, YStack } from "tamagui";
import { __ } from "@/i18n";
import { iconColor } from "@/ui/iconColor";
import type { FeatureRow, FeatureValue } from "./planTexts";

function Value({ value }: { value: FeatureValue }) {
  if (value === true) return <Check size={18} color={iconColor("$green10")} aria-label={__("Yes")} />;
  if (value === false) return <Minus size={18} color={iconColor("$color8")} aria-label={__("No")} />;
  return <SizableText size="$3">{value}</SizableText>;
}

const cellProps = { flex: 1, flexBasis: 0, paddingVertical: "$3", paddingHorizontal: "$2" } as const;

/** The plans side by side; below the small breakpoint each cell names its plan instead of a header row. */
export function FeatureComparison({ planNames, rows }: { planNames: string[]; rows: FeatureRow[] }) {
  return (
    <YStack testID="SubscribeScreen.Compare" gap="$3">
      <H2 size="$8">{__("Compare features")}</H2>
      <YStack role="table" borderWidth={1} borderColor="$borderColor" borderRadius="$4" overflow="hidden">
        <XStack role="row" backgroundColor="$color2" $max-sm={{ display: "none" }}>
          <SizableText role="columnheader" {...cellProps} flex={1.4} size="$3" fontWeight="700">
            {__("Feature")}
          </SizableText>
          {planNames.map((name) => (
            <SizableText key={name} role="columnheader" {...cellProps} size="$3" fontWeight="700">
              {name}
            </SizableText>
          ))}
        </XStack>
        {rows.map((row) => (
          <XStack key={row.feature} role="row" borderTopWidth={1} borderColor="$borderColor" $max-sm={{ flexDirection: "column" }}>
            <SizableText role="rowheader" {...cellProps} flex={1.4} size="$3" fontWeight="600">
              {row.feature}
            </SizableText>
            {row.values.map((value, index) => (
              <YStack key={planNames[index]} role="cell" {...cellProps} gap="$1" $max-sm={{ flexDirection: "row", justifyContent: "space-between" }}>
                <SizableText size="$2" color="$color10" display="none" $max-sm={{ display: "flex" }}>
                  {planNames[index]}
                </SizableText>
                <Value value={value} />
              </YStack>
            ))}
          </XStack>
        ))}
      </YStack>
    </YStack>
  );
}
