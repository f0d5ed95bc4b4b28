"use client";

// The grip beside a frame, a child row or an outline row: a press opens its action menu, a drag moves the item.
import { GripVertical } from "lucide-react";
import { useEffect, useRef, useState, type ButtonHTMLAttributes, type ReactNode } from "react";
import { __ } from "@/i18n/localisation";
import { findDomDragLayout, startDropDrag, type DomDragLayout, type DropDrag } from "./dropDrag";

type DragDirection = "up" | "down";

export interface ReorderGripProps {
  ariaLabel?: string;
  axis?: "x" | "y";
  label?: string;
  /** Further attributes of the grip's button, such as `disabled`. */
  buttonProps?: Omit<ButtonHTMLAttributes<HTMLButtonElement>, "onPointerDown" | "onClick">;
  children?: ReactNode;
  icon?: ReactNode;
  getDragStepDistance?: (event: PointerEvent) => number;
  /** The dragged item and its targets, when the page's reorder attributes do not describe them. */
  getDomDragLayout?: (event: PointerEvent) => DomDragLayout | null;
  onOpenAttempt?: () => boolean | void;
  onActiveChange?: (active: boolean) => void;
  onDragStart?: () => void;
  onDragMove?: (event: PointerEvent) => void;
  onDragEnd?: () => void;
  onDragCancel?: () => void;
  onDragStep?: (direction: DragDirection) => void;
  onDragCommit?: (steps: number) => void;
  /** Drop mode: the item follows the pointer and is dropped at an index among the other items. */
  onDragCommitToIndex?: (index: number) => void;
  testID?: string;
}

/** Pointer travel before a press becomes a drag. */
const DRAG_THRESHOLD = 12;
/** Presses right after a drag do not open the menu. */
const PRESS_IGNORED_AFTER_DRAG_MS = 350;

/** The signed number of steps a released drag commits: at least one, negative upwards. */
export function committedSteps(travel: number, stepDistance: number): number {
  return Math.sign(travel) * Math.max(1, Math.round(Math.abs(travel) / stepDistance));
}

export default function ReorderGrip({
  ariaLabel,
  axis = "y",
  label,
  buttonProps,
  children,
  icon,
  getDragStepDistance,
  onOpenAttempt,
  onActiveChange,
  onDragStart,
  onDragMove,
  onDragEnd,
  onDragCancel,
  onDragStep,
  onDragCommit,
  onDragCommitToIndex,
  getDomDragLayout,
  testID,
}: ReorderGripProps) {
  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(false);
  const lastDragEnd = useRef(-Infinity);
  const cleanup = useRef<(() => void) | null>(null);
  const box = useRef<HTMLSpanElement>(null);
  const handlers = useRef({ onDragStart, onDragMove, onDragEnd, onDragCancel, onDragStep, onDragCommit, onDragCommitToIndex, getDragStepDistance, getDomDragLayout });
  handlers.current = { onDragStart, onDragMove, onDragEnd, onDragCancel, onDragStep, onDragCommit, onDragCommitToIndex, getDragStepDistance, getDomDragLayout };

  useEffect(() => onActiveChange?.(active || open), [active, open, onActiveChange]);
  useEffect(() => () => cleanup.current?.(), []);
  // A press anywhere outside the grip and its menu closes the menu.
  useEffect(() => {
    if (!open) return;
    const outside = (event: PointerEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("pointerdown", outside, true);
    return () => document.removeEventListener("pointerdown", outside, true);
  }, [open]);

  const position = (event: PointerEvent | React.PointerEvent) => (axis === "y" ? event.clientY : event.clientX);

  const onPointerDown = (event: React.PointerEvent<HTMLButtonElement>) => {
    if (event.button !== 0) return;
    const start = position(event);
    const stepDistance = handlers.current.getDragStepDistance?.(event.nativeEvent) ?? 48;
    let dragging = false;
    let anchor = start;
    let stepped = false;
    const target = event.currentTarget;
    const nativeEvent = event.nativeEvent;
    const origin = { x: event.clientX, y: event.clientY };
    let drop: DropDrag | null = null;
    target.setPointerCapture?.(event.pointerId);

    const move = (moveEvent: PointerEvent) => {
      const travel = position(moveEvent) - start;
      if (!dragging) {
        if (Math.abs(travel) < DRAG_THRESHOLD) return;
        dragging = true;
        setActive(true);
        handlers.current.onDragStart?.();
        if (handlers.current.onDragCommitToIndex) {
          drop = startDropDrag(handlers.current.getDomDragLayout?.(nativeEvent) ?? findDomDragLayout(target), axis, origin);
        }
      }
      handlers.current.onDragMove?.(moveEvent);
      if (drop) {
        drop.move(moveEvent.clientX, moveEvent.clientY);
        return;
      }
      while (Math.abs(position(moveEvent) - anchor) >= stepDistance) {
        const direction: DragDirection = position(moveEvent) > anchor ? "down" : "up";
        anchor += direction === "down" ? stepDistance : -stepDistance;
        stepped = true;
        handlers.current.onDragStep?.(direction);
      }
    };
    const finish = (upEvent: PointerEvent, cancelled: boolean) => {
      cleanup.current?.();
      if (!dragging) return;
      lastDragEnd.current = Date.now();
      setActive(false);
      if (cancelled) {
        handlers.current.onDragCancel?.();
        return;
      }
      if (drop) {
        drop.move(upEvent.clientX, upEvent.clientY);
        handlers.current.onDragCommitToIndex?.(drop.target());
        handlers.current.onDragEnd?.();
        return;
      }
      const travel = position(upEvent) - start;
      if (handlers.current.onDragCommit) handlers.current.onDragCommit(committedSteps(travel, stepDistance));
      else if (!stepped) handlers.current.onDragStep?.(travel > 0 ? "down" : "up");
      handlers.current.onDragEnd?.();
    };
    const up = (upEvent: PointerEvent) => finish(upEvent, false);
    const cancel = (cancelEvent: PointerEvent) => finish(cancelEvent, true);
    const escape = (keyEvent: KeyboardEvent) => keyEvent.key === "Escape" && finish(new PointerEvent("pointercancel"), true);
    document.addEventListener("pointermove", move);
    document.addEventListener("pointerup", up);
    document.addEventListener("pointercancel", cancel);
    document.addEventListener("keydown", escape);
    cleanup.current = () => {
      drop?.end();
      document.removeEventListener("pointermove", move);
      document.removeEventListener("pointerup", up);
      document.removeEventListener("pointercancel", cancel);
      document.removeEventListener("keydown", escape);
      cleanup.current = null;
    };
  };

  // Escape closes the menu and gives the focus back to the grip that opened it.
  const onMenuKey = (event: React.KeyboardEvent) => {
    if (event.key !== "Escape") return;
    event.stopPropagation();
    setOpen(false);
    box.current?.querySelector("button")?.focus();
  };

  const onClick = () => {
    if (Date.now() - lastDragEnd.current < PRESS_IGNORED_AFTER_DRAG_MS) return;
    if (!open && onOpenAttempt?.() === false) return;
    setOpen(!open);
  };

  return (
    <span ref={box} className="reorder-grip">
      <button
        {...buttonProps}
        type="button"
        className={active || open ? "reorder-grip-button reorder-grip-button-active" : "reorder-grip-button"}
        aria-label={ariaLabel ?? __("Reorder item actions")}
        aria-expanded={open}
        data-testid={testID}
        onPointerDown={onPointerDown}
        onClick={onClick}
      >
        {icon ?? <GripVertical size={16} />}
      </button>
      {open ? (
        <div className="reorder-grip-menu" role="menu" tabIndex={-1} onClick={() => setOpen(false)} onKeyDown={onMenuKey}>
          {label ? <div className="reorder-grip-menu-label">{label}</div> : null}
          {children}
        </div>
      ) : null}
    </span>
  );
}

export interface ReorderGripMenuItemProps {
  title: string;
  icon?: ReactNode;
  onPress: () => void;
  disabled?: boolean;
  destructive?: boolean;
  closeOnPress?: boolean;
  /** Makes the item a switch, on or off. */
  checked?: boolean;
  testID?: string;
}

export function ReorderGripMenuItem({ title, icon, onPress, disabled, destructive, closeOnPress = true, checked, testID }: ReorderGripMenuItemProps) {
  return (
    <button
      type="button"
      role={checked === undefined ? "menuitem" : "menuitemcheckbox"}
      aria-checked={checked}
      className={destructive ? "reorder-grip-menu-item reorder-grip-menu-item-destructive" : "reorder-grip-menu-item"}
      disabled={disabled}
      data-testid={testID}
      onClick={(event) => {
        if (!closeOnPress) event.stopPropagation();
        onPress();
      }}
    >
      {icon}
      <span>{title}</span>
    </button>
  );
}
