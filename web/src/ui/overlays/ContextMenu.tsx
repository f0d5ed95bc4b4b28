"use client";

import type { ReactElement } from "react";
import { ContextMenu as KitContextMenu, SizableText, YStack, type YStackProps } from "tamagui";
import { router } from "@/routing/router";
import { normaliseActions, type ContextMenuAction, type NormalisedAction } from "./actions";
import { Menu } from "./Menu";
import {
  MENU_ITEM_TITLE_SIZE,
  menuContentTransitionProps,
  menuItemFrameProps,
  menuSurfaceProps,
  renderMenuItemIcon,
} from "./menuStyles";

export type { ContextMenuAction } from "./actions";

export interface ContextMenuProps {
  actions?: (ContextMenuAction | null | undefined | false)[];
  children: ReactElement;
  disabled?: boolean;
  dropdownMenuMode?: boolean;
  popoverProps?: YStackProps;
  testID?: string;
  onOpenChange?: (open: boolean) => void;
}

function choose(action: NormalisedAction): void {
  if (action.href !== undefined) router.push(action.href);
  action.onPress?.();
}

/** Actions on a secondary click (or a long touch), or as a drop-down from the child. */
export function ContextMenu({ actions, children, disabled, dropdownMenuMode, popoverProps, testID, onOpenChange }: ContextMenuProps) {
  const normalised = normaliseActions(actions);
  if (normalised.length === 0 || disabled) return children;

  if (dropdownMenuMode) {
    return (
      <Menu
        trigger={children}
        testID={testID}
        onOpenChange={onOpenChange}
        popoverProps={{ maxHeight: "calc(100vh - 96px)", overflowY: "auto", ...popoverProps }}
        items={normalised.map((action) => ({
          key: action.key,
          testID: action.testID,
          title: action.title,
          description: action.description,
          icon: action.icon,
          destructive: action.destructive,
          disabled: action.disabled,
          onSelect: () => choose(action),
        }))}
      />
    );
  }

  return (
    <KitContextMenu onOpenChange={onOpenChange}>
      <KitContextMenu.Trigger asChild>{children}</KitContextMenu.Trigger>
      <KitContextMenu.Portal zIndex={200}>
        <KitContextMenu.Content testID={testID} {...menuSurfaceProps} {...menuContentTransitionProps} {...popoverProps}>
          {normalised.map((action) => {
            const color = action.destructive ? "$red10" : undefined;
            return (
              <KitContextMenu.Item
                key={action.key}
                {...menuItemFrameProps}
                testID={action.testID}
                disabled={action.disabled}
                textValue={typeof action.title === "string" ? action.title : undefined}
                onSelect={() => choose(action)}
              >
                {renderMenuItemIcon(action.icon, color)}
                <YStack flex={1}>
                  <SizableText size={MENU_ITEM_TITLE_SIZE} fontWeight="500" color={color}>
                    {action.title}
                  </SizableText>
                  {action.description ? (
                    <SizableText size="$3" color="$color10">
                      {action.description}
                    </SizableText>
                  ) : null}
                </YStack>
              </KitContextMenu.Item>
            );
          })}
        </KitContextMenu.Content>
      </KitContextMenu.Portal>
    </KitContextMenu>
  );
}
