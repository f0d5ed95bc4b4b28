"use client";

import { PanelLeft } from "lucide-react";
import { __ } from "@/i18n/localisation";
import { useSingleKeyShortcutsEnabled } from "@/app-shell/layout/useShortcutSettings";
import { APP_SHORTCUTS } from "./shortcuts";
import { TitleBarButton } from "./TitleBarButton";

/** Shows or hides the sidebar (the docked one or the drawer). */
export function SidebarToggle({ open, onToggle }: { open: boolean; onToggle: () => void }) {
  const shortcuts = useSingleKeyShortcutsEnabled();
  return (
    <TitleBarButton
      testID="AppLayout.SidebarToggle"
      label={open ? __("Hide sidebar") : __("Show sidebar")}
      shortcut={shortcuts ? APP_SHORTCUTS.toggleSidebar.label : undefined}
      icon={<PanelLeft size={18} />}
      aria-expanded={open}
      onPress={onToggle}
    />
  );
}
