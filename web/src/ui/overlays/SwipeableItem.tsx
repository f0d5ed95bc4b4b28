"use client";

import { Ellipsis } from "lucide-react";
import { useState, type ReactNode } from "react";
import { YStack, type ButtonProps, type YStackProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { iconColor } from "@/ui/iconColor";
import { normaliseActions, type ContextMenuAction } from "./actions";
import { ContextMenu } from "./ContextMenu";

export interface SwipeableItemProps extends Omit<YStackProps, "children"> {
  testID?: string;
  children?: ReactNode;
  rightButtons?: (ContextMenuAction | null | undefined | false)[];
  contextMenuTriggerProps?: Partial<ButtonProps> & { "aria-label"?: string; testID?: string };
}

/** A row with its actions on a secondary click and on an ellipsis button shown under the pointer. */
export function SwipeableItem({ testID, children, rightButtons, contextMenuTriggerProps, ...rowProps }: SwipeableItemProps) {
  const [hovered, setHovered] = useState(false);
  const actions = normaliseActions(rightButtons);
  const row = (
    <YStack testID={testID} width="100%" {...rowProps}>
      {children}
    </YStack>
  );

  return (
    <YStack width="100%" position="relative" cursor="pointer" onMouseEnter={() => setHovered(true)} onMouseLeave={() => setHovered(false)}>
      {actions.length > 0 ? <ContextMenu actions={actions}>{row}</ContextMenu> : row}
      {actions.length > 0 ? (
        <YStack
          testID={testID ? `${testID}.Actions` : undefined}
          position="absolute"
          bottom="$3"
          right="$3"
          zIndex={10}
          opacity={hovered ? 1 : 0}
          pointerEvents={hovered ? "auto" : "none"}
        >
          <ContextMenu actions={actions} dropdownMenuMode>
            <Button
              width={32}
              height={32}
              padding={0}
              chromeless
              icon={<Ellipsis size={20} color={iconColor("$color12")} />}
              backgroundColor="$color2"
              borderRadius="$3"
              hoverStyle={{ backgroundColor: "$color3" }}
              pressStyle={{ backgroundColor: "$color4" }}
              aria-label={__("Interaction actions")}
              {...contextMenuTriggerProps}
              disabled={!hovered}
              tabIndex={hovered ? 0 : -1}
            />
          </ContextMenu>
        </YStack>
      ) : null}
    </YStack>
  );
}
SwipeableItem.displayName = "SwipeableItem";
