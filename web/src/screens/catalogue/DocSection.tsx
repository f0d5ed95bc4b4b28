"use client";

import type { DocumentNode, OperationVariables } from "@apollo/client";
import type { ComponentType, ReactNode } from "react";
import { getTokenValue, H2, Paragraph, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import type { Href } from "@/routing/href";
import { EmptyState } from "@/ui/frame/EmptyState";
import { useMediaQuery } from "@/ui/useMediaQuery";
import type { DocLayout } from "./docLayout";
import { DocPreview, type CardDoc, type DocMetadata } from "./DocPreview";
import { MIN_GRID_WIDTH, useSingleColumn } from "./gridColumns";
import { usePagedQuery } from "./usePagedQuery";
import { WindowedStack } from "./WindowedStack";

/** A row's height until it is drawn: grid cards at the usual width, a list row. */
const ESTIMATED_ROW_HEIGHT = { grid: 250, list: 74 } as const;

export interface DocSectionProps<TNode> {
  query: DocumentNode;
  path: string;
  variables?: OperationVariables;
  skip?: boolean;
  layout: DocLayout;
  metadata: DocMetadata;
  title: ReactNode;
  toolbar?: ReactNode;
  emptyIcon?: ComponentType<{ size?: number; color?: string; "aria-hidden"?: boolean }>;
  emptyTitle: string;
  emptyMessage: string;
  emptyAction?: ReactNode;
  /** The document a node stands for (a share's or a save's); lists of documents leave it out. */
  docOf?: (node: TNode) => CardDoc | null | undefined;
  linkOf?: (doc: CardDoc, node: TNode) => Href | undefined;
  /** Below this window width the cards take the full row. */
  minGridWidth?: number;
  testID: string;
}

/**
 * The cards in a row, their width and the gap between them: full in one column, else two or three to a row. The
 * gap is what the cards leave of the row, so a row that is not full keeps its cards on the left, in their columns.
 */
function useCardRow(layout: DocLayout, minGridWidth: number): { perRow: number; width: string; gap: string } {
  const single = useSingleColumn(layout, minGridWidth);
  const small = useMediaQuery("(min-width: 640px)", true);
  if (single) return { perRow: 1, width: "100%", gap: "0%" };
  return small ? { perRow: 3, width: "32%", gap: "2%" } : { perRow: 2, width: "48.5%", gap: "3%" };
}

/** A titled, paged block of document cards in rows, drawn near the visible part, with its empty, failed and "Load more" states. */
export function DocSection<TNode>({ query, path, variables, skip, layout, metadata, title, toolbar, emptyIcon, emptyTitle, emptyMessage, emptyAction, docOf, linkOf, minGridWidth = MIN_GRID_WIDTH, testID }: DocSectionProps<TNode>) {
  const paged = usePagedQuery<TNode>(query, { path, variables, skip, docOf: docOf as never });
  const { perRow, width, gap } = useCardRow(layout, minGridWidth);
  const entries = paged.nodes.flatMap((node) => {
    const doc = docOf ? docOf(node) : (node as unknown as CardDoc);
    return doc ? [{ node, doc }] : [];
  });

  const body = (() => {
    if (entries.length === 0 && paged.error && !paged.loading) {
      return (
        <YStack alignItems="center" gap="$3" paddingVertical="$6">
          <Paragraph color="$color11">{__("This section couldn't be loaded.")}</Paragraph>
          {/* A failed retry leaves this message up. */}
          <Button testID={`${testID}.Retry`} onPress={() => void paged.refetch().catch(() => undefined)}>
            {__("Try again")}
          </Button>
        </YStack>
      );
    }
    if (entries.length === 0) {
      return paged.loading ? (
        <Paragraph color="$color10" paddingVertical="$6" textAlign="center">
          {__("Loading documents...")}
        </Paragraph>
      ) : (
        <EmptyState icon={emptyIcon} title={emptyTitle} description={emptyMessage} testID={`${testID}.Empty`}>
          {emptyAction}
        </EmptyState>
      );
    }
    const rowAt = (row: number) => entries.slice(row * perRow, (row + 1) * perRow);
    return (
      <WindowedStack count={Math.ceil(entries.length / perRow)} estimateHeight={ESTIMATED_ROW_HEIGHT[layout]} gap={getTokenValue("$3", "space")} itemKey={(row) => rowAt(row)[0]!.doc.id}>
        {(row) => (
          <XStack style={{ columnGap: gap }}>
            {rowAt(row).map(({ node, doc }) => (
              <YStack key={doc.id} width={width as never}>
                <DocPreview doc={doc} layout={layout} metadata={metadata} href={linkOf?.(doc, node)} testID={`${testID}.Doc:${doc.id}`} />
              </YStack>
            ))}
          </XStack>
        )}
      </WindowedStack>
    );
  })();

  return (
    <YStack testID={testID} gap="$3">
      <XStack alignItems="center" justifyContent="space-between" gap="$3" minHeight={40}>
        <H2 size="$6" fontWeight="600">
          {title}
        </H2>
        {entries.length > 0 ? toolbar : null}
      </XStack>
      {body}
      {paged.hasMore && entries.length > 0 ? (
        <YStack alignItems="center" gap="$2" paddingTop="$2">
          {paged.loadMoreError ? <Paragraph color="$red10">{__("Couldn't load more. Try again.")}</Paragraph> : null}
          <Button testID={`${testID}.LoadMore`} disabled={paged.loadingMore} onPress={() => void paged.loadMore()}>
            {paged.loadingMore ? __("Loading...") : __("Load more")}
          </Button>
        </YStack>
      ) : null}
    </YStack>
  );
}
