"use client";

import { X } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent, type MouseEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { XStack, YStack, useWindowDimensions, type YStackProps } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { separatorProps } from "@/ui/separatorProps";
import { VisuallyHidden } from "./VisuallyHidden";

interface SidePanelResize {
  label: string;
  min: number;
  max: number;
  now: number;
  width?: number;
  onKeyDown?: (event: KeyboardEvent) => void;
  onMouseDown?: (event: MouseEvent) => void;
  testID?: string;
}

export interface SidePanelProps {
  open: boolean;
  onOpenChange?: (open: boolean) => void;
  title?: string;
  description?: string;
  closeLabel?: string;
  children?: ReactNode;
  side?: "left" | "right";
  width?: number;
  fullScreen?: boolean;
  /** "overlay" slides over the page; anything else keeps the panel in the page's layout. */
  presentation?: string;
  top?: number;
  collapseTopOnScroll?: boolean;
  allowBackgroundScroll?: boolean;
  panelProps?: YStackProps;
  resize?: SidePanelResize;
  idPrefix?: string;
}

const PANEL_TRANSITION = "transform 150ms ease-out, opacity 150ms ease-out";

/** Stops the page from scrolling without shifting it; gives back what it changed. */
function lockPageScroll(): () => void {
  const { body, documentElement: root } = document;
  const scrollBar = window.innerWidth - root.clientWidth;
  const previous = { body: body.style.overflow, root: root.style.overflow, padding: body.style.paddingRight };
  const padding = parseFloat(getComputedStyle(body).paddingRight) || 0;
  body.style.overflow = "hidden";
  root.style.overflow = "hidden";
  if (scrollBar > 0) body.style.paddingRight = `${padding + scrollBar}px`;
  return () => {
    body.style.overflow = previous.body;
    root.style.overflow = previous.root;
    body.style.paddingRight = previous.padding;
  };
}

function useEffectiveTop(top: number, collapse: boolean, open: boolean): number {
  const [scroll, setScroll] = useState(0);
  useEffect(() => {
    if (!collapse || !open) return;
    const update = () => setScroll(window.scrollY);
    update();
    window.addEventListener("scroll", update, { passive: true });
    return () => window.removeEventListener("scroll", update);
  }, [collapse, open]);
  return collapse ? Math.max(0, top - scroll) : top;
}

/** A panel that slides in from a window edge. */
export function SidePanel({
  open,
  onOpenChange,
  title,
  description,
  closeLabel,
  children,
  side = "left",
  width = 320,
  fullScreen = false,
  presentation = "overlay",
  top = 0,
  collapseTopOnScroll = false,
  allowBackgroundScroll = false,
  panelProps,
  resize,
  idPrefix = "SidePanel",
}: SidePanelProps) {
  const window_ = useWindowDimensions();
  const panelRef = useRef<HTMLElement | null>(null);
  const closeRef = useRef<HTMLElement | null>(null);
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  const overlay = presentation === "overlay";
  const effectiveTop = useEffectiveTop(top, collapseTopOnScroll, open);
  const panelWidth = fullScreen ? window_.width : Math.min(width, window_.width || width);
  const close = () => onOpenChange?.(false);
  const closeHandler = useRef(close);
  closeHandler.current = close;
  const effectiveTopRef = useRef(effectiveTop);
  effectiveTopRef.current = effectiveTop;

  // A closed panel takes no focus and no clicks.
  useEffect(() => {
    panelRef.current?.toggleAttribute("inert", !open);
  }, [open, mounted]);

  useEffect(() => {
    if (!open || !overlay) return;
    const opener = document.activeElement as HTMLElement | null;
    const frame = requestAnimationFrame(() => closeRef.current?.focus());
    const unlock = allowBackgroundScroll ? () => {} : lockPageScroll();
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key === "Escape") closeHandler.current();
    };
    // With the background usable, a click outside the panel below its top closes it and goes no further.
    const onOutsideClick = (event: globalThis.MouseEvent) => {
      const panel = panelRef.current;
      if (!panel || panel.contains(event.target as Node) || event.clientY < effectiveTopRef.current) return;
      event.preventDefault();
      event.stopPropagation();
      closeHandler.current();
    };
    document.addEventListener("keydown", onKey);
    if (allowBackgroundScroll) document.addEventListener("click", onOutsideClick, true);
    return () => {
      cancelAnimationFrame(frame);
      document.removeEventListener("keydown", onKey);
      document.removeEventListener("click", onOutsideClick, true);
      unlock();
      opener?.focus?.();
    };
  }, [open, overlay, allowBackgroundScroll]);

  const closeButton = (
    <Button
      ref={closeRef as never}
      testID={`${idPrefix}.Close`}
      aria-label={closeLabel}
      size="$2"
      circular
      chromeless
      icon={<X size={16} />}
      onPress={close}
    />
  );
  const content = (
    <>
      {title ? <VisuallyHidden>{title}</VisuallyHidden> : null}
      {description ? <VisuallyHidden>{description}</VisuallyHidden> : null}
      <XStack padding="$2" justifyContent={side === "left" ? "flex-end" : "flex-start"}>
        {closeButton}
      </XStack>
      <YStack flex={1} minHeight={0}>
        {children}
      </YStack>
    </>
  );

  if (!overlay) {
    return (
      <YStack
        testID={`${idPrefix}.Sidebar`}
        position="relative"
        width={panelWidth}
        backgroundColor="$background"
        display={open ? "flex" : "none"}
        {...panelProps}
      >
        {content}
        {open && resize ? <ResizeHandle resize={resize} side={side} idPrefix={idPrefix} /> : null}
      </YStack>
    );
  }

  if (!mounted) return null;
  const hiddenOffset = side === "left" ? -panelWidth : panelWidth;
  return createPortal(
    <div data-testid={`${idPrefix}.Portal`} style={{ pointerEvents: allowBackgroundScroll ? "none" : undefined }}>
      <YStack
        testID={`${idPrefix}.Backdrop`}
        top={effectiveTop}
        left={0}
        right={0}
        bottom={0}
        zIndex={1100}
        backgroundColor="$color12"
        opacity={open ? 0.18 : 0}
        pointerEvents={open && !allowBackgroundScroll ? "auto" : "none"}
        onPress={close}
        style={{ position: "fixed", transition: "opacity 150ms ease-out" }}
      />
      <YStack
        ref={panelRef as never}
        testID={`${idPrefix}.Sidebar`}
        role={open ? "dialog" : undefined}
        aria-modal={open && !allowBackgroundScroll ? true : undefined}
        aria-label={title}
        aria-hidden={open ? undefined : true}
        top={effectiveTop}
        bottom={0}
        {...(side === "left" ? { left: 0 } : { right: 0 })}
        width={panelWidth}
        backgroundColor="$background"
        zIndex={1200}
        opacity={open ? 1 : 0}
        pointerEvents={open ? "auto" : "none"}
        {...(panelProps as object)}
        style={{
          position: "fixed",
          transform: `translateX(${open ? 0 : hiddenOffset}px)`,
          transition: PANEL_TRANSITION,
        }}
      >
        {content}
      </YStack>
    </div>,
    document.body,
  );
}

function ResizeHandle({ resize, side, idPrefix }: { resize: SidePanelResize; side: "left" | "right"; idPrefix: string }) {
  const inner = side === "left" ? { right: 0, borderLeftWidth: 1 } : { left: 0, borderRightWidth: 1 };
  return (
    <YStack
      testID={resize.testID ?? `${idPrefix}.ResizeHandle`}
      {...separatorProps(resize)}
      position="absolute"
      top={0}
      bottom={0}
      width={resize.width ?? 8}
      cursor="col-resize"
      borderColor="$borderColor"
      hoverStyle={{ borderColor: "$color8" }}
      pressStyle={{ borderColor: "$blue10" }}
      onKeyDown={resize.onKeyDown as never}
      onMouseDown={resize.onMouseDown as never}
      {...inner}
    />
  );
}
