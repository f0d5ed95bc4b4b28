"use client";

// The Pages/Assistant control at the end of an editor's footer: it reopens the side panel on either view.
import { Files, Sparkles } from "lucide-react";
import "@/editor/editor.css";
import { __ } from "@/i18n/localisation";
import { useMediaQuery } from "@/ui/useMediaQuery";

/** What the screen tells an editor about its side panel, and how the editor asks for it. */
export interface PanelControlProps {
  isPagesOpen?: boolean;
  isAssistantCollapsed?: boolean;
  onTogglePages?: () => void;
  onOpenAssistant?: () => void;
  onDismissKeyboard?: () => void;
}

export type PanelControlItem = "pages" | "assistant";

const WIDE_QUERY = "(min-width: 640px)";

/** The control's items: none while the pages panel is open or the assistant is shown; Assistant only where it fits. */
export function panelControlItems({ isPagesOpen, isAssistantCollapsed, onTogglePages, onOpenAssistant }: PanelControlProps, wide: boolean): PanelControlItem[] {
  if (isPagesOpen || isAssistantCollapsed === false) return [];
  const items: PanelControlItem[] = [];
  if (onTogglePages) items.push("pages");
  if (onOpenAssistant && (wide || isAssistantCollapsed === true)) items.push("assistant");
  return items;
}

/** The control's items for the window's present width. */
export function usePanelControlItems(props: PanelControlProps): PanelControlItem[] {
  return panelControlItems(props, useMediaQuery(WIDE_QUERY, true));
}

const ITEMS = {
  pages: { title: () => __("Toggle Pages"), testID: "Editor.Toolbar.Pages", icon: <Files size={16} /> },
  assistant: { title: () => __("Open Assistant"), testID: "Editor.Toolbar.Assistant", icon: <Sparkles size={16} /> },
} as const;

/** A two-item segmented control, labels collapsed, aligned to the right of its row. */
export function PagesAssistantControl({ items, ...props }: PanelControlProps & { items: PanelControlItem[] }) {
  if (items.length === 0) return null;
  const press = (item: PanelControlItem) => {
    props.onDismissKeyboard?.();
    if (item === "pages") props.onTogglePages?.();
    else props.onOpenAssistant?.();
  };
  return (
    <span className="toolbar-segmented" role="group" data-testid="Editor.Toolbar.PanelControl">
      {items.map((item) => (
        <button
          key={item}
          type="button"
          className="toolbar-button"
          title={ITEMS[item].title()}
          aria-label={ITEMS[item].title()}
          data-testid={ITEMS[item].testID}
          // Like the toolbar's other buttons, these keep the editor's focus and selection.
          onPointerDown={(event) => event.preventDefault()}
          onMouseDown={(event) => event.preventDefault()}
          onClick={() => press(item)}
        >
          {ITEMS[item].icon}
        </button>
      ))}
    </span>
  );
}
