"use client";

import type { ReactNode } from "react";
import { YStack } from "tamagui";
import { textRunsOf, withoutLayoutWhiteSpace } from "@/blocks/markdown/textStyle";

/** An item's content: blank texts dropped, other texts as text runs. */
function LayoutItemContent({ children }: { children?: ReactNode }) {
  const items = withoutLayoutWhiteSpace(children).filter((child) => !(typeof child === "string" && child.trim() === ""));
  return <YStack>{textRunsOf(items)}</YStack>;
}

/** The item components of the containers: each shows its content where its container places it. */
function layoutItem(displayName: string) {
  function Item({ children }: { children?: ReactNode }) {
    return <LayoutItemContent>{children}</LayoutItemContent>;
  }
  Item.displayName = displayName;
  return Item;
}

export const TabsItem = layoutItem("Tabs.Item");
export const AccordionItem = layoutItem("Accordion.Item");
export const CarouselItem = layoutItem("Carousel.Item");
export const ColumnsItem = layoutItem("Columns.Item");
export const RowItem = layoutItem("Row.Item");
