"use client";

import { ArrowDown, ArrowLeft, ArrowRight, ArrowUp, Plus, Trash2 } from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { flattenDocPages, OVERVIEW_PAGE_ID, type DocPageSnapshot } from "@/documents/pages/pageTree";
import ReorderGrip, { ReorderGripMenuItem } from "@/editor/frames/ReorderGrip";
import { __ } from "@/i18n";
import "@/editor/editor.css";

export type PageOperation = "moveUp" | "moveDown" | "indent" | "outdent" | "delete";

export interface PageOutlineProps {
  pages: DocPageSnapshot[];
  docName: string;
  selected: string;
  onSelect: (clientId: string) => void;
  onOperation: (operation: PageOperation, clientId: string) => void;
  /** A page dropped at an index among its siblings (counted without itself). */
  onMoveToIndex: (clientId: string, index: number) => void;
  onAdd: () => void;
  /** Why page changes are unavailable now, if they are. */
  lockedReason?: string | null;
  /** A page just deleted, which can still be brought back. */
  deleted?: { name: string; onUndo: () => void } | null;
}

const pageKey = (page: DocPageSnapshot) => page.id ?? page.clientId ?? "";

/** Pages of one parent are reordered among themselves only. */
const TOP_LEVEL_KIND = "top";

export function PageOutline({ pages, docName, selected, onSelect, onOperation, onMoveToIndex, onAdd, lockedReason, deleted = null }: PageOutlineProps) {
  const locked = !!lockedReason;
  const entries = flattenDocPages(pages);
  return (
    <YStack testID="DocForm.PagePanel" gap="$2" padding="$3">
      <SizableText size="$5" fontWeight="700">
        {__("Pages")}
      </SizableText>
      {lockedReason ? (
        <SizableText testID="DocForm.Pages.Locked" size="$2" color="$color10">
          {lockedReason}
        </SizableText>
      ) : null}
      <YStack testID="DocForm.PageOutline" data-reorder-group="doc-pages" gap="$1">
        <OutlineRow testID={`DocForm.Pages.Item.${OVERVIEW_PAGE_ID}`} label={docName || __("New doc")} depth={0} selected={selected === OVERVIEW_PAGE_ID} onPress={() => onSelect(OVERVIEW_PAGE_ID)} />
        {entries.map(({ node, depth, siblingIndex, siblingCount, parentClientId }) => {
          const key = pageKey(node);
          const clientId = node.clientId!;
          const label = node.name || __("New page");
          const items = [
            { title: __("Move up"), icon: ArrowUp, disabled: locked || siblingIndex === 0, testID: `DocForm.Pages.MoveUp.${key}`, operation: "moveUp" as const },
            { title: __("Move down"), icon: ArrowDown, disabled: locked || siblingIndex === siblingCount - 1, testID: `DocForm.Pages.MoveDown.${key}`, operation: "moveDown" as const },
            { title: __("Indent"), icon: ArrowRight, disabled: locked || siblingIndex === 0, testID: `DocForm.Pages.MoveRight.${key}`, operation: "indent" as const },
            { title: __("Outdent"), icon: ArrowLeft, disabled: locked || parentClientId === null, testID: `DocForm.Pages.MoveLeft.${key}`, operation: "outdent" as const },
            { title: __("Delete"), icon: Trash2, destructive: true, disabled: locked, testID: `DocForm.Pages.Delete.${key}`, operation: "delete" as const },
          ];
          return (
            <OutlineRow
              key={clientId}
              testID={`DocForm.Pages.Item.${key}`}
              label={label}
              depth={depth}
              selected={selected === clientId}
              onPress={() => onSelect(clientId)}
              reorder={{ kind: parentClientId ?? TOP_LEVEL_KIND, index: siblingIndex }}
            >
              <ReorderGrip ariaLabel={__("Page actions")} label={label} testID={`DocForm.Pages.Actions.${key}`} buttonProps={{ disabled: locked }} onDragCommitToIndex={(index) => onMoveToIndex(clientId, index)}>
                {items.map(({ title, icon: Icon, disabled, destructive, testID, operation }) => (
                  <ReorderGripMenuItem key={operation} title={title} icon={<Icon size={14} />} disabled={disabled} destructive={destructive} testID={testID} onPress={() => onOperation(operation, clientId)} />
                ))}
              </ReorderGrip>
            </OutlineRow>
          );
        })}
      </YStack>
      {deleted ? (
        <XStack testID="DocForm.Pages.Deleted" role="status" alignItems="center" justifyContent="space-between" gap="$2" padding="$2" borderRadius="$3" backgroundColor="$color3">
          <SizableText size="$2" flex={1} numberOfLines={1}>
            {deleted.name ? __("“%s” deleted", deleted.name) : __("Page deleted")}
          </SizableText>
          <Button testID="DocForm.Pages.Undo" size="$2" onPress={deleted.onUndo}>
            {__("Undo")}
          </Button>
        </XStack>
      ) : null}
      <Button testID="DocForm.Pages.Add" size="$3" icon={<Plus size={16} />} disabled={locked} onPress={onAdd}>
        {__("New page")}
      </Button>
    </YStack>
  );
}

interface OutlineRowProps {
  testID: string;
  label: string;
  depth: number;
  selected: boolean;
  onPress: () => void;
  /** Where the row can be dragged: among the rows of the same kind, at its index. */
  reorder?: { kind: string; index: number };
  children?: React.ReactNode;
}

function OutlineRow({ testID, label, depth, selected, onPress, reorder, children }: OutlineRowProps) {
  const reorderAttributes = reorder ? { "data-reorder-item": "", "data-reorder-kind": reorder.kind, "data-reorder-index": String(reorder.index) } : {};
  return (
    <XStack {...reorderAttributes} alignItems="center" gap="$1" paddingLeft={18 * depth} borderRadius="$3" backgroundColor={selected ? "$color4" : "transparent"}>
      {children ?? <YStack width={24} />}
      <XStack testID={testID} role="button" aria-current={selected ? "page" : undefined} flex={1} paddingVertical="$1.5" cursor="pointer" onPress={onPress}>
        <SizableText size="$3" numberOfLines={1}>
          {label}
        </SizableText>
      </XStack>
    </XStack>
  );
}
