"use client";

import { ChevronDown, PanelRight } from "lucide-react";
import type { ReactNode } from "react";
import { XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n";
import type { EditorMode } from "./ContentForm";
import { DocModeToggle } from "./DocModeToggle";
import { SaveStatusItem } from "./SaveStatusItem";
import type { SaveStatus } from "./useDocSaving";

export interface DocNavBarProps {
  mode: EditorMode;
  reviewing: boolean;
  busy: boolean;
  saveBeforeLeaving: () => Promise<boolean>;
  onView?: () => void | Promise<void>;
  onMode: (mode: EditorMode) => void;
  status: SaveStatus;
  time: number | null;
  renderShareMenu?: (options: { trigger: ReactNode; onBeforeShare: () => Promise<boolean> }) => ReactNode;
  onTogglePanel: () => void;
}

/** The bar above the editor: View/Edit/Source, the save state, Share and the side panel's switch. */
export function DocNavBar({ mode, reviewing, busy, saveBeforeLeaving, onView, onMode, status, time, renderShareMenu, onTogglePanel }: DocNavBarProps) {
  const shareTrigger = (
    <Button testID="NavBar.Publish" size="$3" iconAfter={<ChevronDown size={14} />}>
      {__("Share")}
    </Button>
  );
  return (
    <XStack testID="DocForm.NavBar" alignItems="center" justifyContent="space-between" gap="$3" paddingHorizontal="$4" paddingVertical="$2" backgroundColor="$background" zIndex={3} style={{ position: "sticky", top: 0 }}>
      <DocModeToggle
        mode={reviewing ? "source" : mode}
        disabled={reviewing}
        waiting={busy}
        showView={!!onView}
        onBeforeView={async () => {
          if (!(await saveBeforeLeaving())) throw new Error(__("Save failed"));
        }}
        onView={onView}
        onEdit={() => onMode("edit")}
        onSource={() => onMode("source")}
      />
      <XStack alignItems="center" gap="$3">
        <SaveStatusItem status={status} time={time} />
        {renderShareMenu ? renderShareMenu({ trigger: shareTrigger, onBeforeShare: saveBeforeLeaving }) : null}
        <Button testID="DocForm.TogglePanel" size="$3" chromeless aria-label={__("Pages")} icon={<PanelRight size={16} />} onPress={onTogglePanel} />
      </XStack>
    </XStack>
  );
}
