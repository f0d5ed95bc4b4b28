"use client";

import type { ReactNode } from "react";
import { YStack } from "tamagui";
import { declareMarkdownType } from "@/blocks/markdown/blockContent";
import { STEPS_ITEM_TYPE, withoutBlankText } from "./stepDefinitions";

/** One step of a Steps block; light and loaded with the page, so Steps can tell its steps by their type. */
export const StepsItem = declareMarkdownType(function StepsItem({ children }: { children?: ReactNode }) {
  return <YStack>{withoutBlankText(children)}</YStack>;
}, STEPS_ITEM_TYPE);
