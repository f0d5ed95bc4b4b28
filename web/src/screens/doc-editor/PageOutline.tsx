"use client";

import { ArrowDown, ArrowLeft, ArrowRight, ArrowUp, GripVertical, Plus, Trash2 } from "lucide-react";
import { Button, SizableText, XStack, YStack } from "tamagui";
import { flattenDocPages, OVERVIEW_PAGE_ID, type DocPageSnapshot } from "@/documents/pages/pageTree";
import { __ } from "@/i18n";
import { Menu } from "@/ui/overlays/Menu";

export type PageOperation = "moveUp" | "moveDown" | "indent" | "outdent" | "delete";

export interface PageOutlineProps {
  pages: DocPageSnapshot[];
  docName: string;
  selected: string;
  onSelect: (clientId: string) => void;
  onOperation: (operation: PageOperation, clientId: string) => void;
  onAdd: () => void;
  /** Why page changes are unavailable now, if they are. */
  lockedReason?: string | null;
}

const pageKey = (page: DocPageSnapshot) => page.id ?? page.clientId ?? "";

export function PageOutline({ pages, docName, selected, onSelect, onOperation, onAdd, lockedReason }: PageOutlineProps) {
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
            { title: __("Move up"), icon: ArrowUp, disabled: locked || siblingIndex === 0, testID: `DocForm.Pages.MoveUp.${key}`, onSelect: () => onOperation("moveUp", clientId) },
            { title: __("Move down"), icon: ArrowDown, disabled: locked || siblingIndex === siblingCount - 1, testID: `DocForm.Pages.MoveDown.${key}`, onSelect: () => onOperation("moveDown", clientId) },
            { title: __("Indent"), icon: ArrowRight, disabled: locked || siblingIndex === 0, testID: `DocForm.Pages.MoveRight.${key}`, onSelect: () => onOperation("indent", clientId) },
            { title: __("Outdent"), icon: ArrowLeft, disabled: locked || parentClientId === null, testID: `DocForm.Pages.MoveLeft.${key}`, onSelect: () => onOperation("outdent", clientId) },
            { title: __("Delete"), icon: Trash2, destructive: true, disabled: locked, testID: `DocForm.Pages.Delete.${key}`, onSelect: () => onOperation("delete", clientId) },
          ];
          return (
            <OutlineRow key={clientId} testID={`DocForm.Pages.Item.${key}`} label={label} depth={depth} selected={selected === clientId} onPress={() => onSelect(clientId)}>
              <Menu
                title={label}
                items={items}
                trigger={<Button testID={`DocForm.Pages.Actions.${key}`} aria-label={__("Page actions")} size="$2" chromeless disabled={locked} icon={<GripVertical size={14} />} />}
              />
            </OutlineRow>
          );
        })}
      </YStack>
      <Button testID="DocForm.Pages.Add" size="$3" icon={<Plus size={16} />} disabled={locked} onPress={onAdd}>
        {__("New page")}
      </Button>
    </YStack>
  );
}

function OutlineRow({ testID, label, depth, selected, onPress, children }: { testID: string; label: string; depth: number; selected: boolean; onPress: () => void; children?: React.ReactNode }) {
  return (
    <XStack alignItems="center" gap="$1" paddingLeft={18 * depth} borderRadius="$3" backgroundColor={selected ? "$color4" : "transparent"}>
      {children ?? <YStack width={28} />}
      <XStack testID={testID} role="button" aria-current={selected ? "page" : undefined} flex={1} paddingVertical="$1.5" cursor="pointer" onPress={onPress}>
        <SizableText size="$3" numberOfLines={1}>
          {label}
        </SizableText>
      </XStack>
    </XStack>
  );
}
