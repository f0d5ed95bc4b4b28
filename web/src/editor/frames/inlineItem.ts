import type { ReactNode } from "react";

/** One item as a layout form lays it out. */
export interface InlineItem {
  id: string;
  index: number;
  label?: string;
  canMoveUp: boolean;
  canMoveDown: boolean;
  contentEditor: ReactNode;
  onDelete: () => void;
  onLabelChange?: (label: string) => void;
  onMoveUp: () => void;
  onMoveDown: () => void;
  onMoveToIndex: (index: number) => void;
}
