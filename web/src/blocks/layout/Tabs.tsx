"use client";

import type { ReactNode } from "react";
import { ScrollView } from "react-native";
import { Text, XStack, YStack } from "tamagui";
import { PaneContent } from "@/documents/form/paneReveal";
import { itemLabels, layoutItemsOf, openTabValue } from "./layoutItems";
import { useLayoutState } from "./layoutState";

export interface TabsProps {
  id?: string;
  /** Controls the open tab; without it the reader's choice is kept. */
  value?: string;
  children?: ReactNode;
}

export function Tabs({ id, value, children }: TabsProps) {
  const items = layoutItemsOf(children);
  const labels = itemLabels(items);
  const [saved, save] = useLayoutState("Tabs", id, labels);
  const open = openTabValue(items, value, saved?.value);

  return (
    <YStack testID="Tabs" marginVertical="$2">
      <YStack borderBottomWidth={1} borderColor="$color6">
        <ScrollView horizontal showsHorizontalScrollIndicator={false}>
          <XStack role="tablist">
            {items.map((item, position) => {
              const selected = item.value === open;
              return (
                <YStack
                  key={item.value}
                  testID={`Tabs.Tab:${item.value}`}
                  role="tab"
                  aria-selected={selected}
                  position="relative"
                  cursor="pointer"
                  paddingHorizontal="$3"
                  paddingVertical="$2"
                  onPress={() => save({ value: item.value })}
                >
                  <Text fontSize="$5" fontWeight={selected ? "700" : "600"} color={selected ? "$color12" : "$color10"}>
                    {labels[position]}
                  </Text>
                  {selected ? (
                    <YStack testID={`Tabs.ActiveIndicator:${position}`} position="absolute" left={0} right={0} bottom={0} height={2} backgroundColor="$color12" />
                  ) : null}
                </YStack>
              );
            })}
          </XStack>
        </ScrollView>
      </YStack>
      {/* Closed panels stay mounted, so their fields keep their values and their place in the form. */}
      {items.map((item) => {
        const selected = item.value === open;
        return (
          <YStack
            key={item.value}
            testID={selected ? "Tabs.Content" : `Tabs.Closed:${item.value}`}
            role="tabpanel"
            display={selected ? "flex" : "none"}
            paddingVertical="$4"
            paddingHorizontal="$1"
          >
            <PaneContent shown={selected} open={() => save({ value: item.value })}>{item.element}</PaneContent>
          </YStack>
        );
      })}
    </YStack>
  );
}
