"use client";

import { useRef, type ReactNode } from "react";
import { YStack } from "tamagui";
import { __ } from "@/i18n";
import { SegmentedControl } from "@/ui/forms/SegmentedControl";
import { SidePanel } from "@/ui/overlays/SidePanel";
import { draggedPanelWidth, PANEL_MAX_WIDTH, PANEL_MIN_WIDTH, steppedPanelWidth } from "./panelWidth";

export type RailView = "pages" | "assistant";

export interface DocRightRailProps {
  docked: boolean;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  width: number;
  onWidthChange: (width: number) => void;
  view: RailView;
  onViewChange: (view: RailView) => void;
  pages: ReactNode;
  assistant?: ReactNode;
}

/** The page outline and the assistant, docked at the right on wide windows, a sheet on narrow ones. */
export function DocRightRail({ docked, open, onOpenChange, width, onWidthChange, view, onViewChange, pages, assistant }: DocRightRailProps) {
  const drag = useRef<{ width: number; x: number } | null>(null);
  const resizeTo = (next: number | null | undefined) => {
    if (next === undefined) return;
    if (next === null) onOpenChange(false);
    else onWidthChange(next);
  };
  const body = (
    <YStack testID="DocForm.RightRail" flex={1} minHeight={0} gap="$2">
      {assistant ? (
        <YStack paddingHorizontal="$3" paddingTop="$2">
          <SegmentedControl
            role="tablist"
            value={view}
            onChange={(next) => onViewChange(next as RailView)}
            items={[
              { value: "pages", label: __("Pages"), testID: "DocForm.RightRail.Pages", flex: 1 },
              { value: "assistant", label: __("Assistant"), testID: "DocForm.RightRail.Assistant", flex: 1 },
            ]}
          />
        </YStack>
      ) : null}
      <YStack display={view === "pages" || !assistant ? "flex" : "none"} overflow="scroll" flex={1}>
        {pages}
      </YStack>
      {assistant ? (
        <YStack display={view === "assistant" ? "flex" : "none"} flex={1} minHeight={0}>
          {assistant}
        </YStack>
      ) : null}
    </YStack>
  );
  if (!docked) {
    return (
      <SidePanel
        open={open}
        onOpenChange={onOpenChange}
        side="right"
        width={340}
        fullScreen={typeof window !== "undefined" && window.innerWidth < 460}
        title={__("Document tools")}
        description={__("Tools for editing the current document")}
        closeLabel={__("Close side panel")}
        idPrefix="DocForm.Sheet"
      >
        {body}
      </SidePanel>
    );
  }
  if (!open) return null;
  return (
    <YStack position="relative" width={width} flexShrink={0} borderLeftWidth={1} borderColor="$borderColor" height="calc(100vh - 44px)" style={{ position: "sticky", top: 0 }}>
      <YStack
        testID="Drawer.ResizeHandle"
        role="separator"
        aria-label={__("Resize document side panel")}
        aria-orientation="vertical"
        aria-valuemin={PANEL_MIN_WIDTH}
        aria-valuemax={PANEL_MAX_WIDTH}
        aria-valuenow={width}
        tabIndex={0}
        position="absolute"
        left={-4}
        top={0}
        bottom={0}
        width={8}
        zIndex={2}
        cursor="col-resize"
        onKeyDown={(raw) => {
          const event = raw as unknown as { key: string; preventDefault: () => void };
          const next = steppedPanelWidth(width, event.key);
          if (next !== undefined) event.preventDefault();
          resizeTo(next);
        }}
        onPointerDown={(event) => {
          drag.current = { width, x: event.clientX };
          (event.currentTarget as unknown as HTMLElement).setPointerCapture?.(event.pointerId);
        }}
        onPointerMove={(event) => {
          if (drag.current) resizeTo(draggedPanelWidth(drag.current.width, drag.current.x, event.clientX));
        }}
        onPointerUp={() => {
          drag.current = null;
        }}
      />
      {body}
    </YStack>
  );
}
