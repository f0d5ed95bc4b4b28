"use client";

import { ArrowUp } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import { Paragraph, Spinner, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { Skeleton } from "@/ui/frame/Skeleton";
import type { PagedQuery } from "./usePagedQuery";

const BACK_TO_TOP_AFTER_PX = 500;
const INNER_END_THRESHOLD = 0.4;

export interface PagedListProps<TNode> {
  paged: PagedQuery<TNode>;
  /** The loaded nodes laid out; the list adds the states around them. */
  children: (nodes: TNode[]) => ReactNode;
  /** Scroll the window (the default) or the list's own area. */
  windowScroll?: boolean;
  endless?: boolean;
  /** Older pages load at the head of the list instead of its end. */
  loadAtTop?: boolean;
  skeleton?: ReactNode;
  skeletonRows?: number;
  empty?: ReactNode;
  emptyTitle?: string;
  emptyDescription?: string;
  backToTop?: boolean;
  paddingBottom?: number;
  /** Receives the list's own scroll area (lists that do not scroll the window). */
  scrollAreaRef?: RefObject<HTMLDivElement | null>;
  testID?: string;
}

/** Whether the window has been scrolled to the bottom of the page. */
export function windowAtEnd(scrollY: number, windowHeight: number, pageHeight: number): boolean {
  return scrollY + windowHeight >= pageHeight;
}

/** Whether a scroll area's end is within 0.4 of its visible height. */
export function areaNearEnd(scrollTop: number, visibleHeight: number, contentHeight: number): boolean {
  return contentHeight - (scrollTop + visibleHeight) <= visibleHeight * INNER_END_THRESHOLD;
}

/** A paged list: skeletons while the first page loads, its empty state, more pages by scrolling or by button. */
export function PagedList<TNode>({
  paged,
  children,
  windowScroll = true,
  endless = false,
  loadAtTop = false,
  skeleton,
  skeletonRows = 3,
  empty,
  emptyTitle,
  emptyDescription,
  backToTop = false,
  paddingBottom,
  scrollAreaRef,
  testID,
}: PagedListProps<TNode>) {
  const ownArea = useRef<HTMLDivElement | null>(null);
  const area = scrollAreaRef ?? ownArea;
  const [scrolled, setScrolled] = useState(0);
  const { nodes, hasMore, loadMore } = paged;
  const shown = nodes.length > 0;

  useEffect(() => {
    const onScroll = () => {
      const element = area.current;
      if (windowScroll) {
        setScrolled(window.scrollY);
        if (endless && windowAtEnd(window.scrollY, window.innerHeight, document.documentElement.scrollHeight)) void loadMore();
      } else if (element) {
        setScrolled(element.scrollTop);
        if (endless && areaNearEnd(element.scrollTop, element.clientHeight, element.scrollHeight)) void loadMore();
      }
    };
    const target: HTMLElement | Window | null = windowScroll ? window : area.current;
    target?.addEventListener("scroll", onScroll, { passive: true });
    return () => target?.removeEventListener("scroll", onScroll);
  }, [windowScroll, endless, loadMore, area]);

  const scrollToTop = () => (windowScroll ? window.scrollTo({ top: 0, behavior: "smooth" }) : area.current?.scrollTo({ top: 0, behavior: "smooth" }));
  const moreControl =
    shown && hasMore ? (
      endless && !loadAtTop ? (
        <YStack alignItems="center" padding="$4">
          <Spinner testID={testID ? `${testID}.LoadingMore` : undefined} />
        </YStack>
      ) : (
        <YStack alignItems="center" padding="$3">
          <Button testID={testID ? `${testID}.LoadMore` : undefined} disabled={paged.loadingMore} onPress={() => void loadMore()}>
            {loadAtTop ? __("Load previous...") : __("Load more...")}
          </Button>
        </YStack>
      )
    ) : null;

  const content = shown ? (
    children(nodes)
  ) : paged.loading ? (
    (skeleton ?? (
      <YStack gap="$3">
        {Array.from({ length: skeletonRows }, (_, index) => (
          <Skeleton key={index} width="100%" height={72} />
        ))}
      </YStack>
    ))
  ) : (
    (empty ?? (
      <YStack testID={testID ? `${testID}.Empty` : undefined} alignItems="center" padding="$6" gap="$2" borderRadius="$6" backgroundColor="$color2">
        {emptyTitle ? <Paragraph fontWeight="600">{emptyTitle}</Paragraph> : null}
        <Paragraph color="$color11">{emptyDescription ?? __("List is empty")}</Paragraph>
      </YStack>
    ))
  );

  const list = (
    <YStack gap="$3" paddingBottom={paddingBottom}>
      {loadAtTop ? moreControl : null}
      {content}
      {loadAtTop ? null : moreControl}
    </YStack>
  );

  return (
    <YStack testID={testID} position="relative" flex={windowScroll ? undefined : 1} minHeight={0}>
      {windowScroll ? (
        list
      ) : (
        <div ref={area} style={{ flex: 1, minHeight: 0, overflowY: "auto" }}>
          {list}
        </div>
      )}
      {backToTop && scrolled > BACK_TO_TOP_AFTER_PX ? (
        <Button testID={testID ? `${testID}.BackToTop` : undefined} aria-label={__("Back to top")} circular icon={<ArrowUp size={18} />} position="absolute" right="$4" bottom="$4" elevation="$2" onPress={scrollToTop} />
      ) : null}
    </YStack>
  );
}
