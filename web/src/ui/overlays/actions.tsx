import { CircleX, ClipboardCopy, Pencil, Trash2, type LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import type { Href } from "@/routing/href";
import type { MenuIcon } from "./menuStyles";

/** An entry of a context menu or of a swipeable row's buttons. */
export interface ContextMenuAction {
  title?: ReactNode;
  description?: ReactNode;
  icon?: MenuIcon;
  systemIcon?: string;
  href?: Href;
  onPress?: () => void;
  destructive?: boolean;
  disabled?: boolean;
  key?: string;
  testID?: string;
  /** A swipeable row's button may carry its fields here; its own fields win. */
  action?: Omit<ContextMenuAction, "action">;
}

const SYSTEM_ICONS: Readonly<Record<string, LucideIcon>> = Object.freeze({
  "doc.on.doc": ClipboardCopy,
  pencil: Pencil,
  trash: Trash2,
  "xmark.circle": CircleX,
});

export interface NormalisedAction {
  title?: ReactNode;
  description?: ReactNode;
  icon?: MenuIcon;
  href?: Href;
  onPress?: () => void;
  destructive?: boolean;
  disabled?: boolean;
  key: string;
  testID: string;
}

type ActionEntry = ContextMenuAction | null | undefined | false;

const isEmpty = (entry: ActionEntry): entry is null | undefined | false =>
  !entry || Object.keys(entry).length === 0;

/** Drops empty actions and fills in icon, key and test identifier; positions count the remaining actions. */
export function normaliseActions(actions: ActionEntry[] | undefined): NormalisedAction[] {
  return (actions ?? [])
    .filter((entry): entry is ContextMenuAction => !isEmpty(entry))
    .map(({ action, ...own }, index) => {
      const merged: ContextMenuAction = { ...action, ...Object.fromEntries(Object.entries(own).filter(([, value]) => value !== undefined)) };
      const icon = merged.icon ?? (merged.systemIcon ? SYSTEM_ICONS[merged.systemIcon] : undefined);
      return {
        title: merged.title,
        description: merged.description,
        icon,
        href: merged.href,
        onPress: merged.onPress,
        destructive: merged.destructive,
        disabled: merged.disabled,
        key: merged.key ?? (typeof merged.title === "string" ? merged.title : String(index)),
        testID: merged.testID ?? `ContextMenu.Item:${index}`,
      };
    });
}
