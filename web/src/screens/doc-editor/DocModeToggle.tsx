"use client";

import { Code, Eye, Pencil } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { SizableText, XStack } from "tamagui";
import { __ } from "@/i18n";
import { useMediaQuery } from "@/ui/useMediaQuery";

export type DocMode = "view" | "edit" | "source";

export interface DocModeToggleProps {
  mode: DocMode;
  onView?: () => void | Promise<void>;
  onEdit?: () => void | Promise<void>;
  onSource?: () => void | Promise<void>;
  onBeforeView?: () => unknown;
  onEditIntent?: () => void;
  disabled?: boolean;
  /** Greyed while set (a save runs), yet a mode chosen meanwhile is taken once it clears. */
  waiting?: boolean;
  showView?: boolean;
  showSource?: boolean;
}

const NARROW = "(max-width: 639px)";

/** View, Edit and Source of a document; labels collapse on narrow windows, Source shows while expanded. */
export function DocModeToggle({ mode, onView, onEdit, onSource, onBeforeView, onEditIntent, disabled = false, waiting = false, showView = true, showSource = true }: DocModeToggleProps) {
  const narrow = useMediaQuery(NARROW);
  const [expanded, setExpanded] = useState(false);
  const [busy, setBusy] = useState(false);
  // A save the author did not ask for can start just as they choose: the choice waits for it instead of being lost.
  const [held, setHeld] = useState<DocMode | null>(null);
  const greyed = disabled || waiting;
  const items: { mode: DocMode; label: string; Icon: typeof Eye; testID: string }[] = [
    ...(showView ? [{ mode: "view" as const, label: __("View"), Icon: Eye, testID: "DocModeToggle.View" }] : []),
    { mode: "edit", label: __("Edit"), Icon: Pencil, testID: "DocModeToggle.Edit" },
    ...(showSource && (mode !== "view" || expanded) ? [{ mode: "source" as const, label: __("Source"), Icon: Code, testID: "DocModeToggle.Source" }] : []),
  ];

  const choose = async (target: DocMode) => {
    if (target === mode) {
      setExpanded((open) => !open);
      return;
    }
    if (disabled || busy) return;
    if (waiting) {
      setHeld(target);
      return;
    }
    setBusy(true);
    try {
      if (target === "view") {
        await onBeforeView?.();
        await onView?.();
      } else if (target === "source") await onSource?.();
      else await onEdit?.();
    } catch {
      // The screen shows its own failure (the save status); the toggle stays where it was.
    } finally {
      setBusy(false);
    }
  };

  const latestChoose = useRef(choose);
  latestChoose.current = choose;
  useEffect(() => {
    if (waiting || held === null) return;
    setHeld(null);
    if (held !== mode) void latestChoose.current(held);
  }, [waiting, held, mode]);

  return (
    <XStack
      testID="DocModeToggle"
      role="group"
      aria-busy={waiting || undefined}
      backgroundColor="$color3"
      borderRadius="$4"
      padding="$1"
      gap="$1"
      onMouseEnter={() => setExpanded(true)}
      onMouseLeave={() => setExpanded(mode === "source")}
    >
      {items.map(({ mode: itemMode, label, Icon, testID }) => (
        <XStack
          key={itemMode}
          testID={testID}
          role="button"
          aria-label={label}
          aria-pressed={itemMode === mode}
          aria-disabled={disabled || undefined}
          width={narrow ? 40 : 92}
          height={32}
          alignItems="center"
          justifyContent="center"
          gap="$1.5"
          borderRadius="$3"
          cursor={greyed ? "default" : "pointer"}
          opacity={greyed && itemMode !== mode ? 0.5 : 1}
          backgroundColor={itemMode === mode ? "$background" : "transparent"}
          onMouseEnter={itemMode === "edit" ? onEditIntent : undefined}
          onPress={() => void choose(itemMode)}
        >
          <Icon size={16} />
          {narrow ? null : <SizableText size="$3">{label}</SizableText>}
        </XStack>
      ))}
    </XStack>
  );
}
