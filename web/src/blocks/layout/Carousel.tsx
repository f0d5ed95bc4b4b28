"use client";

import { ChevronLeft, ChevronRight } from "lucide-react";
import { useLayoutEffect, useRef, useState, type ReactElement, type ReactNode } from "react";
import { ScrollView, type LayoutChangeEvent, type NativeScrollEvent, type NativeSyntheticEvent, type ScrollViewInstance } from "react-native";
import { Text, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PaneContent } from "@/documents/form/paneReveal";
import { __ } from "@/i18n/localisation";
import { carouselButtons, carouselIndex, layoutItemsOf } from "./layoutItems";
import { useLayoutState } from "./layoutState";

const DISABLED_OPACITY = 0.35;

export function Carousel({ id, children }: { id?: string; children?: ReactNode }) {
  const items = layoutItemsOf(children);
  const labels = items.map((item) => item.label ?? String(item.position + 1));
  const [saved, save] = useLayoutState("Carousel", id, labels);
  const index = carouselIndex(items.length, saved?.currentIndex);
  const buttons = carouselButtons(index, items.length);
  const [width, setWidth] = useState(0);
  const list = useRef<ScrollViewInstance>(null);
  // While a jump scrolls there, the offsets it passes through are not the reader's choice.
  const jumpTarget = useRef<number | null>(null);

  const offset = useRef(0);

  const alignedWidth = useRef(0);

  // A slide chosen elsewhere (a restored choice) is put in view, and so is the current slide after a resize; the
  // reader's own scrolling already is. Before painting, so that the old offset is never shown at the new width.
  useLayoutEffect(() => {
    if (width <= 0) return;
    const resized = alignedWidth.current !== width;
    alignedWidth.current = width;
    if (!resized && (jumpTarget.current !== null || Math.abs(offset.current - index * width) < width / 2)) return;
    // The offsets the list reports until it is there (the first layout's 0, say) would save another slide over the
    // restored one.
    if (Math.abs(offset.current - index * width) >= 1) jumpTarget.current = index;
    offset.current = index * width;
    list.current?.scrollTo({ x: offset.current, animated: false });
  }, [width, index]);

  const goTo = (target: number) => {
    jumpTarget.current = target;
    list.current?.scrollTo({ x: target * width, animated: true });
    save({ currentIndex: target });
  };

  const dots = useRef<(HTMLElement | null)[]>([]);
  // Left and right from a dot show the slide beside and take the focus to its dot.
  const goToNeighbour = (event: { key?: unknown; preventDefault?: () => void }, position: number) => {
    const step = event.key === "ArrowLeft" ? -1 : event.key === "ArrowRight" ? 1 : 0;
    const target = position + step;
    if (step === 0 || target < 0 || target >= items.length) return;
    event.preventDefault?.();
    goTo(target);
    dots.current[target]?.focus();
  };

  const onScroll = (event: NativeSyntheticEvent<NativeScrollEvent>) => {
    const { contentOffset, layoutMeasurement } = event.nativeEvent;
    offset.current = contentOffset.x;
    // While a resize lays the slides out again, the offsets the list is clamped through are not the reader's choice.
    if (width <= 0 || Math.abs(layoutMeasurement.width - width) > 1) return;
    const at = Math.round(offset.current / width);
    if (jumpTarget.current !== null) {
      if (at === jumpTarget.current) jumpTarget.current = null;
      return;
    }
    if (at !== index && at >= 0 && at < items.length) save({ currentIndex: at });
  };

  const arrow = (testID: string, enabled: boolean, label: string, icon: ReactElement, target: number) => (
    <Button
      testID={testID}
      size="$3"
      circular
      disabled={!enabled}
      opacity={enabled ? 1 : DISABLED_OPACITY}
      aria-label={label}
      icon={icon}
      onPress={() => goTo(target)}
    />
  );

  return (
    <YStack testID="Carousel" marginVertical="$2" gap="$2">
      <XStack alignItems="center" gap="$2">
        {arrow("Carousel.Button.Previous", buttons.previous, __("Previous"), <ChevronLeft size={18} />, index - 1)}
        <YStack testID="Carousel.Viewport" flex={1} overflow="hidden" onLayout={(event: LayoutChangeEvent) => setWidth(event.nativeEvent.layout.width)}>
          <ScrollView
            ref={list}
            testID="Carousel.List"
            // Arrow keys scroll the slides once it has the focus.
            focusable
            horizontal
            pagingEnabled
            decelerationRate="fast"
            showsHorizontalScrollIndicator={false}
            scrollEventThrottle={16}
            onScroll={onScroll}
          >
            {items.map((item, position) => (
              <YStack key={item.value} testID={`Carousel.Item:${position}`} width={width || "100%"} gap="$2">
                <Text fontSize="$5" fontWeight="600">
                  {labels[position]}
                </Text>
                <PaneContent shown={position === index} open={() => goTo(position)}>{item.element}</PaneContent>
              </YStack>
            ))}
          </ScrollView>
        </YStack>
        {arrow("Carousel.Button.Next", buttons.next, __("Next"), <ChevronRight size={18} />, index + 1)}
      </XStack>
      <XStack justifyContent="center" gap="$2">
        {items.map((item, position) => (
          <YStack
            key={item.value}
            ref={(node) => {
              dots.current[position] = node as HTMLElement | null;
            }}
            render={<button type="button" />}
            testID={`Carousel.Button.GoTo:${position}`}
            aria-label={__("Go to %s", labels[position])}
            aria-current={position === index}
            cursor="pointer"
            width={10}
            height={10}
            padding={0}
            borderWidth={0}
            borderRadius={5}
            backgroundColor={position === index ? "$blue9" : "$gray6"}
            focusVisibleStyle={{ outlineColor: "$outlineColor", outlineStyle: "solid", outlineWidth: 2, outlineOffset: 2 }}
            onPress={() => goTo(position)}
            onKeyDown={(event) => goToNeighbour(event, position)}
          />
        ))}
      </XStack>
    </YStack>
  );
}
