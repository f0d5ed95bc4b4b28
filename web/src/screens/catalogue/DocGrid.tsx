"use client";

import { useEffect, useRef, useState, type ReactNode } from "react";
import { XStack, YStack } from "tamagui";
import { Skeleton } from "@/ui/frame/Skeleton";
import type { DocLayout } from "./docLayout";
import { DocPreview, type CardDoc } from "./DocPreview";
import { dealIntoColumns, gridColumns, useSingleColumn } from "./gridColumns";
import { PagedList, type PagedListProps } from "./PagedList";

const DOC_CARD_WIDTH = 320;
const GAP = 12;

/** The width an element lays out in, measured after mount and on every resize. */
function useMeasuredWidth(): [React.RefObject<HTMLDivElement | null>, number] {
  const ref = useRef<HTMLDivElement | null>(null);
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const element = ref.current;
    if (!element) return;
    const observer = new ResizeObserver(([entry]) => setWidth(entry?.contentRect.width ?? 0));
    observer.observe(element);
    setWidth(element.getBoundingClientRect().width);
    return () => observer.disconnect();
  }, []);
  return [ref, width];
}

export interface DocGridProps extends Omit<PagedListProps<CardDoc>, "children" | "skeleton"> {
  layout: DocLayout;
  cardTestID: (doc: CardDoc) => string;
  /** Each card shows who may open the document. */
  showVisibility?: boolean;
}

/** Document cards in columns (stacked as they come in the grid layout), one column in the list layout or on a narrow window. */
export function DocGrid({ layout, cardTestID, showVisibility = false, ...listProps }: DocGridProps) {
  const single = useSingleColumn(layout);
  const [ref, width] = useMeasuredWidth();
  const columns = gridColumns({ width, itemWidth: DOC_CARD_WIDTH, minColumns: 2, single });
  const column = (items: ReactNode[], key: number) => (
    <YStack key={key} flex={1} minWidth={0} gap={GAP}>
      {items}
    </YStack>
  );
  return (
    <div ref={ref} style={{ display: "flex", flexDirection: "column", flex: 1, minHeight: 0 }}>
      <PagedList<CardDoc>
        {...listProps}
        skeleton={<XStack gap={GAP}>{Array.from({ length: columns }, (_, index) => column([<Skeleton key="card" width="100%" height={260} />], index))}</XStack>}
      >
        {(docs) => (
          <XStack gap={GAP} alignItems="flex-start">
            {dealIntoColumns(docs, columns).map((items, index) =>
              column(items.map((doc) => <DocPreview key={doc.id} doc={doc} layout={layout} metadata="author" showVisibility={showVisibility} testID={cardTestID(doc)} />), index),
            )}
          </XStack>
        )}
      </PagedList>
    </div>
  );
}
