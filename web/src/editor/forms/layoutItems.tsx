"use client";

// The pieces the layout forms (accordion, tabs, carousel, columns, row) lay their items out with: each item's
// menu and grip, its label field, and the focus that follows a newly added item.
import { ArrowDown, ArrowLeft, ArrowRight, ArrowUp, Trash2 } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import type { InlineItem } from "@/editor/frames/inlineItem";
import ReorderGrip, { ReorderGripMenuItem } from "@/editor/frames/ReorderGrip";
import { __ } from "@/i18n/localisation";


/** The items the editor gave a layout form; none when it gave no list. */
export const inlineItemsOf = (items: unknown): InlineItem[] => (Array.isArray(items) ? (items as InlineItem[]) : []);

/** An item's value: its identifier, else its position as text. */
export const getInlineItemValue = (item: Pick<InlineItem, "id"> | undefined, index: number): string => item?.id || String(index);

/** What a layout form asks the editor for: a new item with some properties; it answers the item's identifier. */
export type AddChild = (properties?: Record<string, unknown>) => string;

export const addChildOf = (onAddChild: unknown): AddChild | null => (typeof onAddChild === "function" ? (onAddChild as AddChild) : null);

/** A full-width box around a layout's items that says when the focus came inside it. */
export function LayoutEditorContent({ onFocusCaptured, children, testID }: { onFocusCaptured?: () => void; children: ReactNode; testID?: string }) {
  return (
    <div className="layout-form" data-testid={testID} onFocusCapture={onFocusCaptured}>
      {children}
    </div>
  );
}

/**
 * An item's grip: its menu moves or deletes it; a drag drops it among the items of its group, or, where the other
 * items are not in view (`dropsAtIndex` false), moves it one place per step.
 */
export function LayoutItemActionMenu({ item, index, axis = "y", dropsAtIndex = true }: { item: InlineItem; index: number; axis?: "x" | "y"; dropsAtIndex?: boolean }) {
  const id = (action: string) => `LayoutForm.Item.ActionMenu.${action}:${index}`;
  return (
    <ReorderGrip
      ariaLabel={__("Layout item actions")}
      axis={axis}
      label={item.label || `${__("Item")} ${index + 1}`}
      testID={id("Trigger")}
      onDragStep={(direction) => (direction === "up" ? item.onMoveUp() : item.onMoveDown())}
      onDragCommitToIndex={dropsAtIndex ? item.onMoveToIndex : undefined}
    >
      <ReorderGripMenuItem title={__("Move up")} icon={axis === "x" ? <ArrowLeft size={14} /> : <ArrowUp size={14} />} disabled={!item.canMoveUp} onPress={item.onMoveUp} testID={id("MoveUp")} />
      <ReorderGripMenuItem title={__("Move down")} icon={axis === "x" ? <ArrowRight size={14} /> : <ArrowDown size={14} />} disabled={!item.canMoveDown} onPress={item.onMoveDown} testID={id("MoveDown")} />
      <ReorderGripMenuItem title={__("Delete")} icon={<Trash2 size={14} />} destructive onPress={item.onDelete} testID={id("Delete")} />
    </ReorderGrip>
  );
}

/** The widest a sized label field grows. */
const LABEL_MAX_WIDTH = 240;

interface LabelInputProps {
  value: string;
  onChangeText?: (text: string) => void;
  autoFocus?: boolean;
  onFocus?: () => void;
  width?: number;
  testID?: string;
}

/** An item's label, without a border; when it takes the focus on its own, the caret goes after its text. */
export function LayoutItemLabelInput({ value, onChangeText, autoFocus, onFocus, width, testID }: LabelInputProps) {
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => {
    const input = field.current;
    if (!autoFocus || !input) return;
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
  }, [autoFocus]);
  // A sized field grows past its width where its letters are wider than allowed for, so none scrolls out of sight.
  useLayoutEffect(() => {
    const input = field.current;
    if (!width || !input) return;
    input.style.width = `${width}px`;
    if (input.scrollWidth > input.clientWidth) input.style.width = `${Math.min(LABEL_MAX_WIDTH, input.scrollWidth + 2)}px`;
  }, [width, value]);
  return (
    <input
      ref={field}
      type="text"
      className="layout-form-label"
      style={width ? { width } : undefined}
      value={value}
      placeholder={__("Label")}
      aria-label={__("Label")}
      onFocus={onFocus}
      onChange={(event) => onChangeText?.(event.target.value)}
      data-testid={testID}
    />
  );
}

/**
 * Adding an item remembers the identifier the editor answers; once that item is among the items it is made the
 * active one, and its label field takes the focus until it has had it.
 */
export function usePendingAddedItemFocus({ inlineItems, onAddChild, onActivateItem }: { inlineItems: readonly InlineItem[]; onAddChild: AddChild | null; onActivateItem?: (id: string) => void }) {
  const [pending, setPending] = useState<string | null>(null);
  const [focusing, setFocusing] = useState<string | null>(null);
  useEffect(() => {
    if (pending === null || !inlineItems.some((item) => item.id === pending)) return;
    onActivateItem?.(pending);
    setFocusing(pending);
    setPending(null);
  }, [pending, inlineItems, onActivateItem]);
  const addItem = useCallback((properties?: Record<string, unknown>) => onAddChild && setPending(onAddChild(properties)), [onAddChild]);
  const autoFocusFor = (id: string) => focusing === id;
  const onItemFocused = (id: string) => focusing === id && setFocusing(null);
  return { addItem, autoFocusFor, onItemFocused, canAdd: onAddChild !== null };
}
