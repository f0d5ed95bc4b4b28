"use client";

import { useEffect, useState } from "react";
import { docSlug } from "@/documents/pages/docSlug";
import {
  buildDocPageClientId,
  buildUniqueDocPageSlug,
  findDocPage,
  flattenDocPages,
  insertDocPage,
  moveDocPageToIndex,
  OVERVIEW_PAGE_ID,
  removeDocPage,
  updateDocPage,
  type DocPageSnapshot,
} from "@/documents/pages/pageTree";
import { renamedPageSlug, UNTITLED_PAGE_SLUG_BASE, type DocFormValues } from "./docFormModel";
import { PAGE_OPERATIONS } from "./docFormText";
import { pageAtSlugPath } from "./editorRoutes";
import type { PageOperation } from "./PageOutline";

/** How long a deleted page can be brought back; its deletion is saved only after that. */
const PAGE_UNDO_MS = 8000;

/** A deleted page with where it stood, while it can be brought back. */
interface DeletedPage {
  node: DocPageSnapshot;
  parentClientId: string | null;
  index: number;
  /** The selected page when it went with the deletion, to select it again. */
  reselect: string | null;
}

interface PageOptions {
  initialPagePath?: readonly string[];
  valuesRef: { current: DocFormValues };
  setValues: (change: (current: DocFormValues) => DocFormValues) => void;
  flushHeldEdit: () => void;
  /** Why pages cannot be changed now, if they cannot. */
  lockedReason: () => string | null;
  /** A new page was added: its title takes the caret. */
  onAdded: () => void;
}

/** The page being edited and the page manager's changes: add, move, rename, delete with a moment to undo. */
export function usePageManager({ initialPagePath, valuesRef, setValues, flushHeldEdit, lockedReason, onAdded }: PageOptions) {
  const [selected, setSelected] = useState<string>(() => (initialPagePath && pageAtSlugPath(valuesRef.current.pages, initialPagePath)) || OVERVIEW_PAGE_ID);
  const [deleted, setDeleted] = useState<DeletedPage | null>(null);
  useEffect(() => {
    if (!deleted) return;
    const timer = setTimeout(() => setDeleted(null), PAGE_UNDO_MS);
    return () => clearTimeout(timer);
  }, [deleted]);

  const selectedPage = selected === OVERVIEW_PAGE_ID ? null : findDocPage(valuesRef.current.pages, selected);
  const activeId = selectedPage ? selected : OVERVIEW_PAGE_ID;

  const select = (pageId: string) => {
    flushHeldEdit();
    setSelected(pageId);
  };
  const rename = (name: string) => {
    flushHeldEdit();
    if (activeId === OVERVIEW_PAGE_ID) {
      setValues((current) => ({ ...current, name, slug: docSlug(name) }));
      return;
    }
    setValues((current) => ({ ...current, pages: updateDocPage(current.pages, activeId, (page) => ({ ...page, name, slug: renamedPageSlug(current.pages, page, name) })) }));
  };
  const addPage = () => {
    if (lockedReason()) return;
    flushHeldEdit();
    const current = valuesRef.current;
    const clientId = buildDocPageClientId(`${Date.now()}-${flattenDocPages(current.pages).length + 1}`);
    const page: DocPageSnapshot = { clientId, name: "", content: "", slug: buildUniqueDocPageSlug(current.pages, UNTITLED_PAGE_SLUG_BASE), children: [] };
    setValues((latest) => ({ ...latest, pages: [...latest.pages, page] }));
    setSelected(clientId);
    onAdded();
  };
  const movePage = (clientId: string, move: (pages: DocPageSnapshot[]) => DocPageSnapshot[]) => {
    setValues((current) => ({ ...current, pages: move(current.pages) }));
    setSelected(clientId);
  };
  const operate = (operation: PageOperation, clientId: string) => {
    if (lockedReason()) return;
    flushHeldEdit();
    if (operation === "delete") {
      const entry = flattenDocPages(valuesRef.current.pages).find(({ node }) => node.clientId === clientId);
      if (!entry) return;
      const wasSelected = !!selectedPage && !findDocPage(removeDocPage(valuesRef.current.pages, clientId), selected);
      setValues((current) => ({ ...current, pages: removeDocPage(current.pages, clientId) }));
      setDeleted({ node: entry.node, parentClientId: entry.parentClientId, index: entry.siblingIndex, reselect: wasSelected ? selected : null });
      if (wasSelected) setSelected(OVERVIEW_PAGE_ID);
      return;
    }
    movePage(clientId, (pages) => PAGE_OPERATIONS[operation](pages, clientId));
  };
  const undoDelete = () => {
    if (!deleted) return;
    setValues((current) => ({ ...current, pages: insertDocPage(current.pages, deleted.node, deleted.parentClientId, deleted.index) }));
    if (deleted.reselect && selected === OVERVIEW_PAGE_ID) setSelected(deleted.reselect);
    setDeleted(null);
  };
  const movePageToIndex = (clientId: string, index: number) => {
    if (lockedReason()) return;
    flushHeldEdit();
    movePage(clientId, (pages) => moveDocPageToIndex(pages, clientId, index));
  };

  return { selectedPage, activeId, deleted, select, rename, addPage, operate, undoDelete, movePageToIndex };
}
