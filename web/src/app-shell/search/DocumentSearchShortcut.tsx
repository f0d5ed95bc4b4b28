"use client";

import { Search } from "lucide-react";
import { useRoutePathname } from "@/routing/location";
import { useEffect, useRef } from "react";
import { SizableText, XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { dragRegion } from "@/desktop/dragRegion";
import { __ } from "@/i18n/localisation";
import { APP_SHORTCUTS, isApplePlatform, matchesModifierShortcut, modifierHint } from "@/app-shell/titlebar/shortcuts";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { useDocumentSearch } from "./searchContext";

export interface DocumentSearchShortcutProps {
  authenticated?: boolean;
  compact?: boolean;
  /** Compact below 640 pixels, wide from there. */
  responsive?: boolean;
}

const SIGNED_OUT_PATHS = ["/explore", "/", "/library", "/docs"];

const withoutTrailingSlash = (path: string) => (path.length > 1 ? path.replace(/\/+$/, "") : path);

/** Where the search entry is shown, and what it searches there. */
function searchEntryFor(pathname: string, authenticated: boolean): { shown: boolean; scope: "public" | "library" } {
  const path = withoutTrailingSlash(pathname);
  return {
    shown: authenticated || SIGNED_OUT_PATHS.includes(path),
    scope: path === "/explore" ? "public" : "library",
  };
}

/** The title bar's entry to the document search; Control or Command with K opens it too. */
export default function DocumentSearchShortcut({ authenticated = false, compact = false, responsive = false }: DocumentSearchShortcutProps) {
  const { available, openSearch } = useDocumentSearch();
  const pathname = useRoutePathname();
  const wide = useMediaQuery("(min-width: 640px)", true);
  const { shown, scope } = searchEntryFor(pathname, authenticated);
  const visible = available && !!openSearch && shown;
  const open = useRef(() => openSearch?.({ scope }));
  open.current = () => openSearch?.({ scope });

  useEffect(() => {
    if (!visible) return;
    const onKey = (event: KeyboardEvent) => {
      if (!matchesModifierShortcut(event, APP_SHORTCUTS.searchDocs)) return;
      event.preventDefault();
      open.current();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [visible]);

  if (!visible) return null;
  const label = scope === "public" ? __("Search public docs") : __("Search your library");
  const hint = modifierHint(APP_SHORTCUTS.searchDocs.label, isApplePlatform());
  const useCompact = compact || (responsive && !wide);

  if (useCompact) {
    return (
      <Button
        testID="DocumentSearch.Trigger.Compact"
        aria-label={label}
        circular
        chromeless
        size="$3"
        icon={<Search size={18} />}
        onPress={() => open.current()}
      />
    );
  }
  return (
    <XStack
      testID="DocumentSearch.Trigger"
      {...dragRegion("false")}
      role="button"
      tabIndex={0}
      aria-label={`${label}, ${hint}`}
      flex={1}
      maxWidth={560}
      height={34}
      alignItems="center"
      gap="$2"
      paddingHorizontal="$3"
      borderRadius="$4"
      borderWidth={1}
      borderColor="$borderColor"
      backgroundColor="$color2"
      cursor="pointer"
      hoverStyle={{ backgroundColor: "$color3" }}
      onPress={() => open.current()}
      onKeyDown={
        ((event: { key: string; preventDefault: () => void }) => {
          if (event.key !== "Enter" && event.key !== " ") return;
          event.preventDefault();
          open.current();
        }) as never
      }
    >
      <Search size={16} />
      <SizableText flex={1} size="$3" color="$color10" numberOfLines={1}>
        {label}
      </SizableText>
      {/* The words as they read, apart, for the button's name to match what it shows. */}{" "}
      <SizableText size="$2" color="$color10">
        {hint}
      </SizableText>
    </XStack>
  );
}
