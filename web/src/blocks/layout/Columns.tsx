"use client";

import { useEffect, type ReactNode } from "react";
import { ScrollView } from "react-native";
import { XStack, YStack, type SpaceTokens } from "tamagui";
import { usePaneShown } from "@/documents/form/paneReveal";
import { useScrollControl } from "@/documents/runtime/contexts";
import { useWindowWidth } from "@/ui/useWindowWidth";
import { columnCount, columnMaxWidth, layoutGap, layoutItemsOf, rowItemWidth } from "./layoutItems";

// Before the window is known, a Row's items take the width of a 360-wide window.
const UNKNOWN_WINDOW_WIDTH = 360;

export function Columns({ columns, gap, children }: { columns?: unknown; gap?: unknown; children?: ReactNode }) {
  const items = layoutItemsOf(children);
  const maxWidth = columnMaxWidth(columnCount(columns));
  return (
    <XStack testID="Columns" flexWrap="wrap" gap={layoutGap(gap) as SpaceTokens} marginVertical="$2">
      {items.map((item) => (
        <YStack
          key={item.position}
          testID={`Columns.Item:${item.position}`}
          flexGrow={1}
          flexBasis={0}
          maxWidth={maxWidth}
          $max-sm={{ flexBasis: "100%", maxWidth: "100%" }}
        >
          {item.element}
        </YStack>
      ))}
    </XStack>
  );
}

export function Row({ itemWidth, gap, children }: { itemWidth?: unknown; gap?: unknown; children?: ReactNode }) {
  const items = layoutItemsOf(children);
  const windowWidth = useWindowWidth() ?? UNKNOWN_WINDOW_WIDTH;
  const scrollControl = useScrollControl();
  // A touch on the row scrolls the row, not the document; whatever ends it gives the document its scrolling back.
  const release = () => scrollControl.setScrollEnabled(true);
  useEffect(() => () => scrollControl.setScrollEnabled(true), [scrollControl]);
  // A row whose pane closes (another tab chosen while it was touched) gives the document its scrolling back too.
  const shown = usePaneShown();
  useEffect(() => {
    if (!shown) scrollControl.setScrollEnabled(true);
  }, [shown, scrollControl]);

  return (
    <ScrollView
      testID="Row"
      horizontal
      onTouchStart={() => scrollControl.setScrollEnabled(false)}
      onTouchEnd={release}
      onTouchCancel={release}
      onScrollEndDrag={release}
      onMomentumScrollEnd={release}
      contentContainerStyle={{ paddingVertical: 8 }}
    >
      <XStack gap={layoutGap(gap) as SpaceTokens}>
        {items.map((item) => (
          <YStack
            key={item.position}
            testID={`Row.Item:${item.position}`}
            width={rowItemWidth(item.element.props.itemWidth, itemWidth, windowWidth)}
            padding="$4"
            borderWidth={1}
            borderColor="$gray6"
            borderRadius="$4"
          >
            {item.element}
          </YStack>
        ))}
      </XStack>
    </ScrollView>
  );
}
