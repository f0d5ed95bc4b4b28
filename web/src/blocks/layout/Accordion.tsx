"use client";

import { ChevronRight } from "lucide-react";
import type { ReactNode } from "react";
import { Button, Text, XStack, YStack } from "tamagui";
import { __ } from "@/i18n/localisation";
import { useMounted } from "@/ui/useMounted";
import { itemLabels, layoutItemsOf, openAccordionValues } from "./layoutItems";
import { useLayoutState } from "./layoutState";

export function Accordion({ id, children }: { id?: string; children?: ReactNode }) {
  const mounted = useMounted();
  const items = layoutItemsOf(children);
  const labels = itemLabels(items);
  const [saved, save] = useLayoutState("Accordion", id, labels);
  const open = openAccordionValues(items, saved?.value);

  const toggle = (value: string) => {
    const next = open.includes(value) ? open.filter((openValue) => openValue !== value) : [...open, value];
    save({ value: items.map((item) => item.value).filter((itemValue) => next.includes(itemValue)) });
  };

  return (
    <YStack testID="Accordion" marginVertical="$2" gap="$2">
      {items.map((item, position) => {
        const expanded = open.includes(item.value);
        return (
          <YStack key={item.value} testID={`AccordionItem:${item.value}`}>
            <XStack alignItems="center" gap="$2">
              <Button
                testID={`AccordionItem.Trigger:${item.value}`}
                size="$2"
                circular
                chromeless
                disabled={!mounted}
                aria-expanded={expanded}
                aria-label={item.label ? __("Toggle %s", item.label) : __("Toggle item")}
                icon={<ChevronRight size={16} style={{ transform: `rotate(${expanded ? 90 : 0}deg)` }} />}
                onPress={() => toggle(item.value)}
              />
              <Text fontSize="$5" fontWeight="500">
                {labels[position]}
              </Text>
            </XStack>
            {expanded ? (
              <YStack testID={`AccordionItem.Content:${item.value}`} paddingLeft="$2">
                {item.element}
              </YStack>
            ) : null}
          </YStack>
        );
      })}
    </YStack>
  );
}
