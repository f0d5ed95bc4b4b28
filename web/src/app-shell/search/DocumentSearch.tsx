"use client";

import { useMemo, type ReactNode } from "react";
import { __ } from "@/i18n/localisation";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { DocumentSearchContext, SEARCH_INPUT_ID, type DocumentSearchValue } from "./searchContext";
import { SearchPanel } from "./SearchPanel";
import { useSearchDialog } from "./useSearchDialog";

export interface DocumentSearchProps {
  children?: ReactNode;
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
}

/** Provides the document search to everything inside it and draws its dialog. */
export function DocumentSearch({ children, open: openProp, onOpenChange }: DocumentSearchProps) {
  const dialog = useSearchDialog(openProp, onOpenChange);
  const { open, openSearch, close } = dialog;
  const value = useMemo<DocumentSearchValue>(() => ({ available: true, openSearch }), [openSearch]);

  return (
    <DocumentSearchContext.Provider value={value}>
      {children}
      <ModalDialog
        open={open}
        onOpenChange={(next) => {
          if (!next) close();
        }}
        showHeader={false}
        anchor="top"
        adapt
        title={__("Search docs")}
        description={__("Search documents available in your current workspace.")}
        contentProps={{
          padding: 0,
          gap: 0,
          overflow: "hidden",
          width: "90%",
          maxWidth: 700,
          maxHeight: "min(720px, 80vh)" as never,
          // The input takes the focus on opening; closing gives it back (or not) itself.
          onOpenAutoFocus: (event: Event) => {
            event.preventDefault();
            document.getElementById(SEARCH_INPUT_ID)?.focus();
          },
          onCloseAutoFocus: (event: Event) => event.preventDefault(),
        } as never}
      >
        {open ? (
          <SearchPanel
            scope={dialog.scope}
            typed={dialog.typed}
            query={dialog.query}
            onType={dialog.setTyped}
            onSubmit={dialog.submit}
            onClose={() => close()}
            onChosen={() => close(true)}
          />
        ) : null}
      </ModalDialog>
    </DocumentSearchContext.Provider>
  );
}
