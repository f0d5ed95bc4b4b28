"use client";

import { cloneElement, isValidElement, type CSSProperties, type ReactElement, type ReactNode } from "react";
import { getTokenValue, H1, H2, Spinner, XStack, YStack, type YStackProps } from "tamagui";
import LinkButton, { type BackHref, type LinkButtonProps } from "@/routing/RouterLink";
import type { Href } from "@/routing/href";
import { ContextMenu, type ContextMenuAction } from "@/ui/overlays/ContextMenu";
import { dismissKeyboard } from "@/ui/keyboard";
import { SAFE_AREA_INSETS } from "@/ui/safeArea";
import { getTamaguiHeaderActionIcon } from "./headerActions";

interface AccessibilityState {
  disabled?: boolean;
  expanded?: boolean;
  hidden?: boolean;
  pressed?: boolean;
  selected?: boolean;
}

/** One entry of a header side. */
export interface HeaderActionItem
  extends Omit<LinkButtonProps, "icon" | "onPress" | "title" | "content" | "style" | "href" | "children" | "type" | "role"> {
  /** A key of HEADER_ACTIONS; it also chooses the icon. */
  type?: string;
  title?: string;
  icon?: ReactElement;
  href?: Href | BackHref;
  onPress?: () => void;
  loading?: boolean;
  disabled?: boolean;
  "aria-disabled"?: boolean;
  hidden?: boolean;
  content?: ReactNode;
  style?: YStackProps;
  menu?: ReactElement<{ trigger?: ReactElement }>;
  contextMenu?: ContextMenuAction[];
  testID?: string;
  accessibilityLabel?: string;
  accessibilityRole?: string;
  accessibilityState?: AccessibilityState;
}

export type HeaderActionItems = HeaderActionItem | (HeaderActionItem | null | undefined | false)[] | null | undefined;

/** A single item is a list of one; on the web a back item without a press handler is dropped (the title bar has Back). */
export function headerItemList(items: HeaderActionItems): HeaderActionItem[] {
  const list = Array.isArray(items) ? items : items ? [items] : [];
  return list.filter((item): item is HeaderActionItem => !!item && !(item.type === "back" && typeof item.onPress !== "function"));
}

/** The test identifier of an item: its own, else NavBar.<side>:<type or index>. */
function headerItemTestID(item: HeaderActionItem, side: "Left" | "Right", index: number): string {
  return item.testID ?? `NavBar.${side}:${item.type ?? index}`;
}

const ICON_SIZE = "$1.5" as const;

function itemIcon(item: HeaderActionItem): ReactElement | undefined {
  if (!item.type) return item.icon;
  const entry = getTamaguiHeaderActionIcon(item.type);
  if (!entry) return undefined;
  const Icon = entry.icon;
  return <Icon size={entry.size ?? getTokenValue(ICON_SIZE, "size")} strokeWidth={2} />;
}

interface NavBarItemProps {
  item?: HeaderActionItem | null;
  side: "Left" | "Right";
  index: number;
}

function NavBarItem({ item, side, index }: NavBarItemProps) {
  if (!item) return <YStack />;
  if (item.hidden) return null;
  if (item.content) return <YStack {...item.style}>{item.content}</YStack>;

  const {
    type,
    title,
    icon: _icon,
    href,
    onPress,
    loading,
    disabled: disabledProp,
    "aria-disabled": ariaDisabled,
    hidden: _hidden,
    content: _content,
    style,
    menu,
    contextMenu,
    testID: _testID,
    accessibilityLabel,
    accessibilityRole,
    accessibilityState,
    ...buttonRest
  } = item;
  const disabled = loading === true || !!disabledProp || !!ariaDisabled;
  const icon = itemIcon(item);
  const buttonProps = {
    testID: headerItemTestID(item, side, index),
    icon: loading ? <Spinner size="small" /> : icon,
    chromeless: !title,
    theme: "blue" as const,
    height: "$3" as const,
    paddingHorizontal: "$3" as const,
    disabled,
    opacity: disabled ? 0.5 : undefined,
    "aria-label": accessibilityLabel ?? title ?? type,
    "aria-disabled": disabled || undefined,
    "aria-expanded": accessibilityState?.expanded,
    "aria-pressed": accessibilityState?.pressed,
    "aria-selected": accessibilityState?.selected,
    role: accessibilityRole as LinkButtonProps["role"],
    ...buttonRest,
  };
  const press = () => {
    if (!onPress || loading) return;
    dismissKeyboard();
    onPress();
  };

  if (menu && isValidElement(menu)) {
    const trigger =
      href || disabled ? (
        <LinkButton {...buttonProps} href={href} onPress={press} title={title} />
      ) : (
        <LinkButton {...buttonProps} onPress={press} fontSize="$5" fontWeight="500" title={title} />
      );
    return cloneElement(menu, { trigger });
  }
  if (contextMenu) {
    return (
      <ContextMenu actions={contextMenu} dropdownMenuMode>
        <LinkButton {...buttonProps} onPress={press} title={title} />
      </ContextMenu>
    );
  }
  return (
    <YStack {...style}>
      <LinkButton {...buttonProps} href={href} onPress={press} title={title} />
    </YStack>
  );
}
NavBarItem.displayName = "NavBar.Item";

function ItemGroup({ items, side }: { items: HeaderActionItem[]; side: "Left" | "Right" }) {
  if (items.length === 1) return <NavBarItem item={items[0]} side={side} index={0} />;
  return (
    <XStack gap="$2" alignItems="center">
      {items.map((item, index) => (
        <NavBarItem key={item.testID ?? `${item.type ?? ""}:${index}`} item={item} side={side} index={index} />
      ))}
    </XStack>
  );
}

export interface NavBarProps extends Omit<YStackProps, "left" | "right" | "children" | "hidden"> {
  testID?: string;
  left?: HeaderActionItems;
  right?: HeaderActionItems;
  center?: HeaderActionItems;
  compact?: boolean;
  isModal?: boolean;
  topView?: ReactNode;
  leftView?: ReactNode;
  rightView?: ReactNode;
  centerView?: ReactNode;
  bottomView?: ReactNode;
  title?: ReactNode;
  description?: ReactNode;
  hidden?: boolean;
  children?: ReactNode;
}

const oneLine: CSSProperties = { whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis", maxWidth: "100%" };
const titleStyle: CSSProperties = { ...oneLine, fontSize: "1.5rem", fontWeight: 600, lineHeight: "2rem", margin: 0 };

function NavBarFrame({
  testID = "NavBar",
  left,
  right,
  center,
  compact,
  isModal,
  topView,
  leftView,
  rightView,
  centerView,
  bottomView,
  title,
  description,
  hidden,
  children,
  ...frameProps
}: NavBarProps) {
  const leftItems = headerItemList(left);
  const rightItems = headerItemList(right);
  const centerItems = headerItemList(center);
  const paddingTop = compact ? 0 : isModal ? "$4" : Math.max(0, SAFE_AREA_INSETS.top - 5);

  return (
    <YStack
      testID={testID}
      render="header"
      borderBottomWidth="$0.25"
      borderColor="$color7"
      paddingLeft={SAFE_AREA_INSETS.left}
      paddingRight={SAFE_AREA_INSETS.right}
      paddingTop={paddingTop}
      {...(hidden ? { height: 0, overflow: "hidden" as const } : {})}
      {...frameProps}
    >
      {topView}
      {/* The side buttons and the title are laid over this row, so it must be their containing block. */}
      <XStack
        position="relative"
        width="100%"
        maxWidth="$xl"
        alignSelf="center"
        justifyContent="center"
        alignItems="center"
        minHeight={compact ? 36 : 48}
        overflow="hidden"
      >
        {centerItems.length > 0 || children ? (
          <XStack testID="NavBar.CenterButtons" alignItems="center" justifyContent="center" gap="$2">
            {centerItems.length > 0 && <ItemGroup items={centerItems} side="Right" />}
            {children}
          </XStack>
        ) : null}
        <XStack position="absolute" top={0} bottom={0} left="$2" right="$2" alignItems="center" justifyContent="space-between">
          <XStack testID="NavBar.LeftButtons" alignItems="center" gap="$3">
            {leftView}
            {leftItems.length > 0 && <ItemGroup items={leftItems} side="Left" />}
          </XStack>
          {title || description ? (
            <YStack testID="NavBar.Title" flex={1} minWidth={0} alignItems="flex-start" marginLeft="$4">
              {title ? (
                <H1 style={titleStyle}>
                  {title}
                </H1>
              ) : null}
              {description ? (
                <H2 size="$3" color="$color9" style={oneLine}>
                  {description}
                </H2>
              ) : null}
            </YStack>
          ) : null}
          {title || description ? <YStack height={50} /> : null}
          {centerView}
          <XStack testID="NavBar.RightButtons" alignItems="center" gap="$3" marginLeft="auto" justifyContent="flex-end">
            {rightItems.length > 0 && <ItemGroup items={rightItems} side="Right" />}
            {rightView}
          </XStack>
        </XStack>
      </XStack>
      {bottomView}
    </YStack>
  );
}

export const NavBar = Object.assign(NavBarFrame, { Item: NavBarItem });
