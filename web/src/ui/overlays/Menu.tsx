"use client";

import {
  forwardRef,
  useImperativeHandle,
  useState,
  type ReactElement,
  type ReactNode,
  type Ref,
} from "react";
import { Menu as KitMenu, SizableText, YStack, type YStackProps } from "tamagui";
import type { Href } from "@/routing/href";
import { RouterLink } from "@/routing/RouterLink";
import { router } from "@/routing/router";
import { dismissKeyboard as dismissOnScreenKeyboard } from "@/ui/keyboard";
import {
  MENU_ITEM_TITLE_SIZE,
  MENU_ITEM_TITLE_WEIGHT,
  menuContentTransitionProps,
  menuItemFrameProps,
  menuSurfaceProps,
  renderMenuItemIcon,
  type MenuIcon,
} from "./menuStyles";
import { MenuSheet, type MenuSheetOptions } from "./MenuSheet";

export interface MenuItem {
  title?: ReactNode;
  description?: ReactNode;
  subTitle?: ReactNode;
  children?: ReactNode;
  onSelect?: () => void;
  onPress?: () => void;
  closeOnPress?: boolean;
  preventCloseOnSelect?: boolean;
  content?: ReactNode;
  icon?: MenuIcon;
  leftView?: ReactNode;
  rightView?: ReactNode;
  iconAfter?: MenuIcon;
  href?: Href;
  /** The item is the page being shown. */
  current?: boolean;
  destructive?: boolean;
  disabled?: boolean;
  fontWeight?: string;
  key?: string;
  numberOfLines?: number;
  textValue?: string;
  testID?: string;
}

export type MenuItems = (MenuItem | null | undefined | false)[];

export interface MenuHandle {
  open(): void;
  close(): void;
  toggle(): void;
  setOpen(open: boolean): void;
}

export interface MenuProps extends MenuSheetOptions {
  trigger?: ReactElement;
  items?: MenuItems;
  title?: ReactNode;
  description?: ReactNode;
  topView?: ReactNode;
  children?: ReactNode;
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
  keepOpen?: boolean;
  dismissKeyboard?: boolean;
  popoverProps?: YStackProps;
  /** "sheet" for the sheet form; anything else is the drop-down. */
  mode?: string;
  testID?: string;
}

/** The entries that are drawn: empty ones are skipped. */
export function menuEntries(items: MenuItems | undefined): MenuItem[] {
  return (items ?? []).filter((item): item is MenuItem => !!item);
}

export function menuItemKey(item: MenuItem, index: number): string {
  return item.key ?? (typeof item.title === "string" ? item.title : String(index));
}

/** Whether a choice leaves the menu open. */
export function staysOpenAfterChoice(item: MenuItem, keepOpen: boolean | undefined): boolean {
  return !!keepOpen || item.closeOnPress === false || !!item.preventCloseOnSelect;
}

/** Runs a choice of an item: its handler once, then the full-page navigation of an href not drawn as a link. */
export function runMenuChoice(item: MenuItem, drawnAsLink: boolean): void {
  if (item.disabled) return;
  (item.onSelect ?? item.onPress)?.();
  if (item.href !== undefined && !drawnAsLink) router.push(item.href);
}

/** The item's look, shared by the drop-down and the rows of the sheet. */
export function MenuItemContent({ item }: { item: MenuItem }) {
  const color = item.destructive ? "$red10" : undefined;
  const secondLine = item.description ?? item.subTitle;
  const hasText = item.title !== undefined || secondLine !== undefined;
  return (
    <>
      {item.leftView}
      {renderMenuItemIcon(item.icon, color)}
      {hasText ? (
        <YStack flex={1} minWidth={0}>
          {item.title !== undefined ? (
            <SizableText
              size={MENU_ITEM_TITLE_SIZE}
              fontWeight={(item.fontWeight ?? MENU_ITEM_TITLE_WEIGHT) as "500"}
              color={color}
              numberOfLines={item.numberOfLines}
              cursor="pointer"
            >
              {item.title}
            </SizableText>
          ) : null}
          {secondLine !== undefined ? (
            <SizableText size="$3" color="$color10" cursor="pointer">
              {secondLine}
            </SizableText>
          ) : null}
          {item.children}
        </YStack>
      ) : (
        item.children
      )}
      {item.rightView ?? renderMenuItemIcon(item.iconAfter, color)}
    </>
  );
}

function DropdownItem({ item, keepOpen }: { item: MenuItem; keepOpen?: boolean }) {
  if (item.content) return <>{item.content}</>;
  const asLink = item.href !== undefined && !item.disabled;
  return (
    <KitMenu.Item
      {...menuItemFrameProps}
      testID={item.testID}
      disabled={item.disabled}
      textValue={item.textValue ?? (typeof item.title === "string" ? item.title : undefined)}
      opacity={item.disabled ? 0.5 : 1}
      render={asLink ? <RouterLink href={item.href!} className="app-navigation-link" aria-current={item.current ? "page" : undefined} /> : undefined}
      onSelect={(event: Event) => {
        if (staysOpenAfterChoice(item, keepOpen)) event.preventDefault();
        runMenuChoice(item, asLink);
      }}
    >
      <MenuItemContent item={item} />
    </KitMenu.Item>
  );
}

/** The content of both forms: top view, title, description, the items, then the children. */
export function MenuBody({
  topView,
  title,
  description,
  children,
  renderItem,
  items,
}: {
  topView?: ReactNode;
  title?: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  items: MenuItem[];
  renderItem: (item: MenuItem, index: number) => ReactNode;
}) {
  return (
    <>
      {topView}
      {title ? (
        <SizableText size="$4" fontWeight="600" marginBottom={description ? 0 : "$4"}>
          {title}
        </SizableText>
      ) : null}
      {description ? (
        <SizableText textAlign="center" color="$color10" marginBottom="$4">
          {description}
        </SizableText>
      ) : null}
      {items.map(renderItem)}
      {children}
    </>
  );
}

const scrolls = (value: unknown) => value === "auto" || value === "scroll";

function MenuRoot(
  {
    trigger,
    items,
    title,
    description,
    topView,
    children,
    open: openProp,
    onOpenChange,
    keepOpen,
    dismissKeyboard = true,
    popoverProps,
    mode,
    testID,
    ...sheetOptions
  }: MenuProps,
  ref: Ref<MenuHandle>,
) {
  const [ownOpen, setOwnOpen] = useState(false);
  const open = openProp ?? ownOpen;
  const setOpen = (next: boolean) => {
    setOwnOpen(next);
    if (dismissKeyboard) dismissOnScreenKeyboard();
    onOpenChange?.(next);
  };
  useImperativeHandle(ref, () => ({
    open: () => setOpen(true),
    close: () => setOpen(false),
    toggle: () => setOpen(!open),
    setOpen,
  }));
  const entries = menuEntries(items);

  if (mode === "sheet") {
    return (
      <MenuSheet
        {...sheetOptions}
        trigger={trigger}
        open={open}
        setOpen={setOpen}
        items={entries}
        keepOpen={keepOpen}
        testID={testID}
        body={{ topView, title, description, children }}
      />
    );
  }

  const scrolling = scrolls(popoverProps?.overflow) || scrolls(popoverProps?.overflowY) || scrolls(popoverProps?.overflowX);
  const body = (
    <MenuBody
      topView={topView}
      title={title}
      description={description}
      items={entries}
      renderItem={(item, index) => <DropdownItem key={menuItemKey(item, index)} item={item} keepOpen={keepOpen} />}
    >
      {children}
    </MenuBody>
  );
  const { overflow, overflowX, overflowY, ...surfaceProps } = popoverProps ?? {};

  return (
    <KitMenu open={open} onOpenChange={setOpen} placement="bottom" allowFlip stayInFrame resize size="$3">
      {trigger ? <KitMenu.Trigger asChild>{trigger}</KitMenu.Trigger> : null}
      <KitMenu.Portal zIndex={200}>
        <KitMenu.Content testID={testID} {...menuSurfaceProps} {...menuContentTransitionProps} {...surfaceProps}>
          {scrolling ? (
            <YStack
              className="thin-scrollbar"
              flex={1}
              style={{
                overflow: overflow as string | undefined,
                overflowY: (overflowY ?? overflow) as "auto",
                overflowX: (overflowX ?? (overflowY && !overflow ? "hidden" : overflow)) as "auto",
              }}
            >
              {body}
            </YStack>
          ) : (
            body
          )}
        </KitMenu.Content>
      </KitMenu.Portal>
    </KitMenu>
  );
}

const MenuWithRef = forwardRef(MenuRoot);
MenuWithRef.displayName = "Menu";

function MenuItemPart(props: MenuItem) {
  return <DropdownItem item={props} />;
}
MenuItemPart.displayName = "MenuItem";

function MenuSubTrigger(props: Parameters<typeof KitMenu.SubTrigger>[0]) {
  return <KitMenu.SubTrigger {...menuItemFrameProps} {...props} />;
}
MenuSubTrigger.displayName = "MenuSubTrigger";

function MenuSubContent(props: Parameters<typeof KitMenu.SubContent>[0]) {
  return (
    <KitMenu.Portal zIndex={300}>
      <KitMenu.SubContent {...menuSurfaceProps} {...menuContentTransitionProps} {...props} />
    </KitMenu.Portal>
  );
}
MenuSubContent.displayName = "MenuSubContent";

export const Menu = Object.assign(MenuWithRef, {
  Item: MenuItemPart,
  Group: KitMenu.Group,
  Label: KitMenu.Label,
  ItemIcon: KitMenu.ItemIcon,
  ItemTitle: KitMenu.ItemTitle,
  Sub: KitMenu.Sub,
  SubTrigger: MenuSubTrigger,
  SubContent: MenuSubContent,
});

