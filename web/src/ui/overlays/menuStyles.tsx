import { cloneElement, isValidElement, type ComponentType, type ReactElement, type ReactNode } from "react";
import type { XStackProps, YStackProps } from "tamagui";
import { iconColor } from "@/ui/iconColor";
import { itemGroupBorderWidth } from "@/ui/frame/RowGroup";

export const MENU_ITEM_TITLE_SIZE = "$4" as const;
export const MENU_ITEM_TITLE_WEIGHT = "500" as const;

export const menuItemFrameProps = {
  flexDirection: "row",
  alignItems: "center",
  gap: "$1.5",
  borderRadius: "$3",
  minHeight: "$3",
  paddingHorizontal: "$3",
  paddingVertical: "$2",
  width: "100%",
  cursor: "pointer",
  hoverStyle: { backgroundColor: "$color3" },
  focusStyle: { backgroundColor: "$color3" },
  pressStyle: { backgroundColor: "$color3" },
} as const satisfies XStackProps;

export const menuSurfaceProps = {
  borderWidth: itemGroupBorderWidth,
  borderColor: "$color7",
  minWidth: 220,
  padding: "$2",
  backgroundColor: "$color1",
  elevation: "$4",
  borderRadius: "$4",
  boxShadow: "0 10px 10px rgba(0, 0, 0, 0.01)",
  enterStyle: { scale: 0.9, opacity: 0, y: -5 },
  exitStyle: { scale: 0.95, opacity: 0, y: -3 },
} as const satisfies YStackProps;

export const menuContentTransitionProps = { transition: "quick" } as const;


export type MenuIcon = ReactElement | ComponentType<{ size?: number; color?: string }>;

/** An icon element in the given colour, or an icon component at size 14 in it. */
export function renderMenuItemIcon(icon: MenuIcon | null | undefined, color = "$color10"): ReactNode {
  if (!icon) return null;
  if (isValidElement(icon)) return cloneElement(icon as ReactElement<{ color?: string }>, { color: iconColor(color) });
  const Icon = icon as ComponentType<{ size?: number; color?: string }>;
  return <Icon size={14} color={iconColor(color)} />;
}
