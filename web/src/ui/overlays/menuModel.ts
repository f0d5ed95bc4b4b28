import type { ReactNode } from "react";
import type { Href } from "@/routing/href";
import { router } from "@/routing/router";
import type { MenuIcon } from "./menuStyles";

// What a menu holds and how a choice runs, shared by the drop-down and the sheet.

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
