import {
  ArrowLeft,
  ArrowRight,
  ArrowUpFromLine,
  Ellipsis,
  Funnel,
  List,
  Pencil,
  Plus,
  Search,
  Settings,
  Trash2,
  X,
  type LucideIcon,
} from "lucide-react";

export interface HeaderActionIcon {
  icon: LucideIcon;
  /** Drawn at this size instead of the header's own. */
  size?: number;
}

interface HeaderActionEntry {
  /** The system image native phone headers use. */
  systemImage: string;
  /** Icons per platform name; "default" applies where a platform has none. */
  icons: Record<string, HeaderActionIcon>;
}

const HEADER_ACTIONS = Object.freeze({
  add: { systemImage: "plus", icons: { default: { icon: Plus } } },
  back: { systemImage: "chevron.left", icons: { default: { icon: ArrowLeft } } },
  close: { systemImage: "xmark", icons: { default: { icon: X } } },
  delete: { systemImage: "trash", icons: { default: { icon: Trash2 } } },
  edit: { systemImage: "pencil", icons: { default: { icon: Pencil, size: 20 } } },
  filter: { systemImage: "line.3.horizontal.decrease", icons: { default: { icon: Funnel } } },
  forward: { systemImage: "chevron.right", icons: { default: { icon: ArrowRight } } },
  menu: { systemImage: "list.bullet", icons: { default: { icon: List } } },
  more: { systemImage: "ellipsis", icons: { default: { icon: Ellipsis } } },
  next: { systemImage: "arrow.right", icons: { default: { icon: ArrowRight } } },
  search: { systemImage: "magnifyingglass", icons: { default: { icon: Search } } },
  settings: { systemImage: "gearshape", icons: { default: { icon: Settings } } },
  share: { systemImage: "square.and.arrow.up", icons: { default: { icon: ArrowUpFromLine } } },
} satisfies Record<string, HeaderActionEntry>);

type HeaderActionType = keyof typeof HEADER_ACTIONS;

/** The icon of an action type for a platform, else its default icon, else nothing. */
export function getTamaguiHeaderActionIcon(type: string | undefined, platform = "web"): HeaderActionIcon | undefined {
  if (!type || !Object.hasOwn(HEADER_ACTIONS, type)) return undefined;
  const { icons } = HEADER_ACTIONS[type as HeaderActionType] as HeaderActionEntry;
  return icons[platform] ?? icons.default;
}
