"use client";

import {
  cloneElement,
  forwardRef,
  useEffect,
  useImperativeHandle,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent,
  type PointerEvent,
  type ReactElement,
  type ReactNode,
  type Ref,
} from "react";
import { Menu as KitMenu, YStack, useIsTouchDevice, type TamaguiElement, type YStackProps } from "tamagui";
import { RouterLink } from "@/routing/RouterLink";
import { dismissKeyboard as dismissOnScreenKeyboard } from "@/ui/keyboard";
import { MenuBody, MenuItemContent } from "./MenuBody";
import { menuEntries, menuItemKey, runMenuChoice, staysOpenAfterChoice, type MenuItem, type MenuItems } from "./menuModel";
import { menuContentTransitionProps, menuItemFrameProps, menuSurfaceProps } from "./menuStyles";
import { MenuSheet, type MenuSheetOptions } from "./MenuSheet";
import { useOpenedOnce } from "./useOpenedOnce";

export type { MenuItem, MenuItems } from "./menuModel";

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

const scrolls = (value: unknown) => value === "auto" || value === "scroll";

/** The keys with which the menu's trigger opens it. */
const OPENING_KEYS = ["Enter", " ", "ArrowDown"];

type Press = PointerEvent<HTMLElement> | MouseEvent<HTMLElement>;
type TriggerProps = {
  onPointerDown?: (event: Press) => void;
  onClick?: (event: Press) => void;
  onKeyDown?: (event: KeyboardEvent<HTMLElement>) => void;
};

/**
 * A menu that nobody has opened is its trigger alone, as a page carries many (one on every row of a list): the
 * menu mounts on the trigger's first press and is handed that press, once mounted, to open as on every later one.
 */
function useMenuOnFirstPress(trigger: ReactElement | undefined, open: boolean) {
  const opening = useOpenedOnce(open);
  // The press the menu's own trigger answers: a click where the screen is touched, else the pointer going down.
  const touch = useIsTouchDevice();
  const [firstPress, setFirstPress] = useState<((trigger: HTMLElement) => void) | null>(null);
  const triggerRef = useRef<TamaguiElement>(null);
  // After the effects of the mounted trigger, which registers itself with the menu in one of its own.
  useEffect(() => {
    if (!firstPress || !triggerRef.current) return;
    firstPress(triggerRef.current as HTMLElement);
  }, [firstPress]);
  // Pressed, the menu opens through its own trigger; opened from elsewhere, it mounts closed and opens then.
  if (!trigger || firstPress) return { mounted: true, open, triggerRef, bareTrigger: null };
  if (opening.mounted) return { mounted: true, open: opening.open, triggerRef, bareTrigger: null };

  const own = trigger.props as TriggerProps;
  const pressEvent = touch ? "onClick" : "onPointerDown";
  const bareTrigger = cloneElement(trigger as ReactElement<TriggerProps & Record<string, unknown>>, {
    "aria-haspopup": "menu",
    "aria-expanded": false,
    "data-state": "closed",
    [pressEvent]: (event: Press) => {
      own[pressEvent]?.(event);
      // As the menu's own trigger does: the press does not move the focus, unless it is a secondary one with Ctrl.
      if (event.button === 0 || !event.ctrlKey) event.preventDefault();
      const { button, ctrlKey } = event;
      const pointerType = "pointerType" in event ? event.pointerType : "mouse";
      setFirstPress(() => (mounted: HTMLElement) => {
        const init = { bubbles: true, cancelable: true, button, ctrlKey };
        mounted.dispatchEvent(touch ? new window.MouseEvent("click", init) : new window.PointerEvent("pointerdown", { ...init, isPrimary: true, pointerType }));
      });
    },
    onKeyDown: (event: KeyboardEvent<HTMLElement>) => {
      own.onKeyDown?.(event);
      if (!OPENING_KEYS.includes(event.key)) return;
      event.preventDefault();
      const key = event.key;
      setFirstPress(() => (mounted: HTMLElement) => {
        mounted.focus();
        mounted.dispatchEvent(new window.KeyboardEvent("keydown", { bubbles: true, cancelable: true, key }));
      });
    },
  });
  return { mounted: false, open: false, triggerRef, bareTrigger };
}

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
  const deferred = useMenuOnFirstPress(mode === "sheet" ? undefined : trigger, open);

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

  if (!deferred.mounted) return deferred.bareTrigger;
  return (
    <KitMenu open={deferred.open} onOpenChange={setOpen} placement="bottom" allowFlip stayInFrame resize size="$3">
      {trigger ? (
        <KitMenu.Trigger asChild ref={deferred.triggerRef}>
          {trigger}
        </KitMenu.Trigger>
      ) : null}
      <KitMenu.Portal zIndex={200}>
        <KitMenu.Content testID={testID} {...menuSurfaceProps} {...menuContentTransitionProps} {...surfaceProps}>
          {scrolling ? (
            <YStack
              className="thin-scrollbar"
              // As tall as the items, and no taller than the surface allows: it scrolls beyond that.
              flexShrink={1}
              minHeight={0}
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

