import type { ComponentMap } from "@/documents/mdx/renderTree";
import { Accordion } from "./Accordion";
import { Callout } from "./Callout";
import { Carousel } from "./Carousel";
import { Columns, Row } from "./Columns";
import { Dialog } from "./Dialog";
import { AccordionItem, CarouselItem, ColumnsItem, RowItem, TabsItem } from "./LayoutItemContent";
import { Tabs } from "./Tabs";

export const layoutBlocks = {
  Tabs,
  "Tabs.Item": TabsItem,
  Accordion,
  "Accordion.Item": AccordionItem,
  Carousel,
  "Carousel.Item": CarouselItem,
  Columns,
  "Columns.Item": ColumnsItem,
  Row,
  "Row.Item": RowItem,
  Callout,
  Dialog,
} as unknown as ComponentMap;
