"use client";

import { ChevronRight } from "lucide-react";
import type { ReactNode } from "react";
import { Text, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PaneContent } from "@/documents/form/paneReveal";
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

  const saveOpen = (next: readonly string[]) => save({ value: items.map((item) => item.value).filter((itemValue) => next.includes(itemValue)) });
  const toggle = (value: string) => saveOpen(open.includes(value) ? open.filter((openValue) => openValue !== value) : [...open, value]);
  const openItem = (value: string) => {
    if (!open.includes(value)) saveOpen([...open, value]);
  };

  return (
    <YStack testID="Accordion" marginVertical="$2" gap="$2">
      {items.map((item, position) => {
        const expanded = open.includes(item.value);
        return (
          <YStack key={item.value} testID={`AccordionItem:${item.value}`}>
            {/* The whole header opens and closes the item, its title as much as its chevron. */}
            <Button
              testID={`AccordionItem.Trigger:${item.value}`}
              size="$3"
              chromeless
              justifyContent="flex-start"
              paddingHorizontal="$1"
              disabled={!mounted}
              aria-expanded={expanded}
              aria-label={item.label ? __("Toggle %s", item.label) : __("Toggle item")}
              icon={<ChevronRight size={16} style={{ transform: `rotate(${expanded ? 90 : 0}deg)` }} />}
              onPress={() => toggle(item.value)}
            >
              <Text testID={`AccordionItem.Title:${item.value}`} fontSize="$5" fontWeight="500">
                {labels[position]}
              </Text>
            </Button>
            {/* A closed item stays mounted, so its fields keep their values and their place in the form. */}
            <YStack
              testID={expanded ? `AccordionItem.Content:${item.value}` : `AccordionItem.Closed:${item.value}`}
              display={expanded ? "flex" : "none"}
              paddingLeft="$2"
            >
              <PaneContent shown={expanded} open={() => openItem(item.value)}>{item.element}</PaneContent>
            </YStack>
          </YStack>
        );
      })}
    </YStack>
  );
}
