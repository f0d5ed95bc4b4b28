"use client";

import { ChevronDown, PanelRight } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { Button, ScrollView, XStack, YStack } from "tamagui";
import { docSlug } from "@/documents/pages/docSlug";
import {
  buildDocPageClientId,
  buildUniqueDocPageSlug,
  findDocPage,
  flattenDocPages,
  indentDocPage,
  moveDocPageDown,
  moveDocPageUp,
  outdentDocPage,
  OVERVIEW_PAGE_ID,
  removeDocPage,
  updateDocPage,
  type DocPageSnapshot,
} from "@/documents/pages/pageTree";
import { __ } from "@/i18n";
import { addLeaveGuard } from "@/routing/leaveGuard";
import { Alert } from "@/feedback/Alert";
import { TextField } from "@/ui/forms/TextField";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { ContentForm, type EditorMode } from "./ContentForm";
import type { DocContentEditor, DocContentEditorHandle } from "./contentEditor";
import { DocFormContext, type DocFormContextValue } from "./DocFormContext";
import { buildInitialValues, docValuesSignature, type DocFormValues, type EditorDoc } from "./docFormModel";
import { DocModeToggle } from "./DocModeToggle";
import { DocRightRail, type RailView } from "./DocRightRail";
import { PageOutline, type PageOperation } from "./PageOutline";
import { PANEL_DEFAULT_WIDTH } from "./panelWidth";
import { SaveStatusItem } from "./SaveStatusItem";
import { TagList, TagsDialog } from "./TagsDialog";
import { useDocSaving, type DocSubmit } from "./useDocSaving";

export const CONTENT_HOLD_MS = 200;
const DOCKED_QUERY = "(min-width: 768px)";

export interface DocFormProps {
  doc: EditorDoc;
  initialMode?: EditorMode;
  onSubmit?: DocSubmit;
  onView?: () => void | Promise<void>;
  onExit?: () => void;
  persistedDocId?: string | null;
  persistedDoc?: EditorDoc | null;
  /** The text editors of the two modes; a plain text field stands in for either until given. */
  editors?: Partial<Record<EditorMode, DocContentEditor>>;
  /** The Share menu, given the screen's before-share save. */
  renderShareMenu?: (options: { trigger: ReactNode; onBeforeShare: () => Promise<boolean> }) => ReactNode;
  /** The artwork header shown above the overview. */
  renderArtworkHeader?: (options: { values: DocFormValues; setValues: DocFormContextValue["setValues"]; onAddTag: () => void }) => ReactNode;
  assistant?: ReactNode;
}

interface HeldEdit {
  pageId: string;
  text: string;
}

/** The text of the selected page: the document's own for the overview. */
function pageText(values: DocFormValues, pageId: string): string {
  if (pageId === OVERVIEW_PAGE_ID) return values.content ?? "";
  return findDocPage(values.pages, pageId)?.content ?? "";
}

function writeText(values: DocFormValues, pageId: string, text: string): DocFormValues {
  if (pageId === OVERVIEW_PAGE_ID) return values.content === text ? values : { ...values, content: text };
  const pages = updateDocPage(values.pages, pageId, (page) => (page.content === text ? page : { ...page, content: text }));
  return pages === values.pages ? values : { ...values, pages };
}

const PAGE_OPERATIONS: Record<Exclude<PageOperation, "delete">, (pages: DocPageSnapshot[], clientId: string) => DocPageSnapshot[]> = {
  moveUp: moveDocPageUp,
  moveDown: moveDocPageDown,
  indent: indentDocPage,
  outdent: outdentDocPage,
};

export function DocForm({ doc, initialMode = "edit", onSubmit, onView, onExit: _onExit, persistedDocId, persistedDoc, editors, renderShareMenu, renderArtworkHeader, assistant }: DocFormProps) {
  const [values, setValuesState] = useState<DocFormValues>(() => buildInitialValues(doc));
  const valuesRef = useRef(values);
  const setValues = useCallback((change: (current: DocFormValues) => DocFormValues) => {
    const next = change(valuesRef.current);
    if (next === valuesRef.current) return;
    valuesRef.current = next;
    setValuesState(next);
  }, []);

  // ---- held content edits ----
  const [selected, setSelected] = useState<string>(OVERVIEW_PAGE_ID);
  const held = useRef<HeldEdit | null>(null);
  const holdTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const [editTick, setEditTick] = useState(0);
  const flushHeldEdit = useCallback(() => {
    if (holdTimer.current) clearTimeout(holdTimer.current);
    holdTimer.current = null;
    const edit = held.current;
    held.current = null;
    if (edit) setValues((current) => writeText(current, edit.pageId, edit.text));
  }, [setValues]);
  const hasHeldEdit = useCallback(() => held.current !== null && held.current.text !== pageText(valuesRef.current, held.current.pageId), []);
  useEffect(() => () => {
    if (holdTimer.current) clearTimeout(holdTimer.current);
  }, []);

  const effectiveDocId = persistedDocId ?? doc.id ?? null;
  const saving = useDocSaving({ doc, persistedDoc, effectiveDocId, onSubmit, valuesRef, setValues, flushHeldEdit, hasHeldEdit, editTick, values });
  const { saveDocument: _save, saveBeforeLeaving, hasUnsavedChanges, markClean } = saving;

  // A document that changes under the screen (its own save's answer, a cache update) is taken in only while the
  // author has nothing unsaved: the editor's text is never replaced by an older answer.
  const seenDoc = useRef(doc);
  useEffect(() => {
    if (seenDoc.current === doc) return;
    seenDoc.current = doc;
    const next = buildInitialValues(doc);
    const signature = docValuesSignature(next);
    if (signature === docValuesSignature(valuesRef.current) || hasUnsavedChanges()) return;
    setValues(() => next);
    markClean(signature);
  }, [doc, hasUnsavedChanges, setValues, markClean]);

  // Leaving the screen (a link, back, the title bar) writes the held edit and finishes the save first.
  useEffect(
    () =>
      addLeaveGuard(async () => {
        if (await saveBeforeLeaving()) return true;
        return new Promise<boolean>((resolve) =>
          Alert.alert(__("Discard changes?"), __("Your unsaved changes will be lost."), [
            { text: __("No"), style: "cancel", onPress: () => resolve(false) },
            { text: __("Yes"), style: "destructive", onPress: () => resolve(true) },
          ]),
        );
      }),
    [saveBeforeLeaving],
  );
  // A reload or the window's own leaving cannot wait: the held edit is written and its save started.
  useEffect(() => {
    const onLeave = (event: BeforeUnloadEvent) => {
      if (!hasUnsavedChanges()) return;
      void saveBeforeLeaving();
      event.preventDefault();
      event.returnValue = "";
    };
    window.addEventListener("beforeunload", onLeave);
    return () => window.removeEventListener("beforeunload", onLeave);
  }, [hasUnsavedChanges, saveBeforeLeaving]);

  // ---- page manager ----
  const selectedPage = selected === OVERVIEW_PAGE_ID ? null : findDocPage(values.pages, selected);
  const activeId = selectedPage ? selected : OVERVIEW_PAGE_ID;
  const nameField = useRef<{ focus?: () => void } | null>(null);
  const editorRef = useRef<DocContentEditorHandle | null>(null);
  const [focusName, setFocusName] = useState(false);
  useEffect(() => {
    if (!focusName) return;
    setFocusName(false);
    nameField.current?.focus?.();
  }, [focusName]);

  const select = (pageId: string) => {
    flushHeldEdit();
    setSelected(pageId);
  };
  const onEditorChange = (text: string) => {
    held.current = { pageId: activeId, text };
    if (holdTimer.current) clearTimeout(holdTimer.current);
    holdTimer.current = setTimeout(flushHeldEdit, CONTENT_HOLD_MS);
    setEditTick((tick) => tick + 1);
  };
  const rename = (name: string) => {
    flushHeldEdit();
    if (!selectedPage) {
      setValues((current) => ({ ...current, name, slug: docSlug(name) }));
      return;
    }
    setValues((current) => ({ ...current, pages: updateDocPage(current.pages, selected, (page) => ({ ...page, name, slug: page.slug ? page.slug : docSlug(name) })) }));
  };
  const addPage = () => {
    flushHeldEdit();
    const current = valuesRef.current;
    const clientId = buildDocPageClientId(`${Date.now()}-${flattenDocPages(current.pages).length + 1}`);
    const page: DocPageSnapshot = { clientId, name: "", content: "", slug: buildUniqueDocPageSlug(current.pages, "untitled page"), children: [] };
    setValues((latest) => ({ ...latest, pages: [...latest.pages, page] }));
    setSelected(clientId);
    setFocusName(true);
  };
  const operate = (operation: PageOperation, clientId: string) => {
    flushHeldEdit();
    if (operation === "delete") {
      setValues((current) => ({ ...current, pages: removeDocPage(current.pages, clientId) }));
      if (selected === clientId || (selectedPage && !findDocPage(removeDocPage(valuesRef.current.pages, clientId), selected))) setSelected(OVERVIEW_PAGE_ID);
      return;
    }
    setValues((current) => ({ ...current, pages: PAGE_OPERATIONS[operation](current.pages, clientId) }));
    setSelected(clientId);
  };

  // ---- mode, panel, tags ----
  const [mode, setMode] = useState<EditorMode>(initialMode);
  const docked = useMediaQuery(DOCKED_QUERY, true);
  const [panelOpen, setPanelOpen] = useState(true);
  const [panelWidth, setPanelWidth] = useState(PANEL_DEFAULT_WIDTH);
  const [railView, setRailView] = useState<RailView>(values.pages.length > 0 || !assistant ? "pages" : "assistant");
  const [tagsOpen, setTagsOpen] = useState(false);
  useEffect(() => {
    if (!docked) setPanelOpen(false);
  }, [docked]);
  const changeMode = (next: EditorMode) => {
    flushHeldEdit();
    setMode(next);
  };

  const isNew = !effectiveDocId;
  const namePlaceholder = selectedPage ? __("New page") : isNew ? __("New doc") : undefined;
  const context = useMemo<DocFormContextValue>(
    () => ({ doc, publishDoc: persistedDoc ?? doc, effectiveDocId, values, setValues, saveBeforeLeaving }),
    [doc, persistedDoc, effectiveDocId, values, setValues, saveBeforeLeaving],
  );
  const busy = saving.submitting || saving.status === "saving";
  const shareTrigger = (
    <Button testID="NavBar.Publish" size="$3" iconAfter={<ChevronDown size={14} />}>
      {__("Share")}
    </Button>
  );

  return (
    <DocFormContext.Provider value={context}>
      <XStack testID="DocForm" flex={1} minHeight={0} alignItems="flex-start">
        <YStack testID="Drawer.Main" flex={1} minWidth={0} {...(!docked && panelOpen ? { inert: true } : {})}>
          <XStack testID="DocForm.NavBar" alignItems="center" justifyContent="space-between" gap="$3" paddingHorizontal="$4" paddingVertical="$2" backgroundColor="$background" zIndex={3} style={{ position: "sticky", top: 0 }}>
            <DocModeToggle
              mode={mode}
              disabled={busy}
              showView={!!onView}
              onBeforeView={async () => {
                if (!(await saveBeforeLeaving())) throw new Error(__("Save failed"));
              }}
              onView={onView}
              onEdit={() => changeMode("edit")}
              onSource={() => changeMode("source")}
            />
            <XStack alignItems="center" gap="$3">
              <SaveStatusItem status={saving.status} time={saving.time} />
              {renderShareMenu ? renderShareMenu({ trigger: shareTrigger, onBeforeShare: saveBeforeLeaving }) : null}
              <Button testID="DocForm.TogglePanel" size="$3" chromeless aria-label={__("Pages")} icon={<PanelRight size={16} />} onPress={() => setPanelOpen((open) => !open)} />
            </XStack>
          </XStack>
          <ScrollView>
            <YStack maxWidth={760} width="100%" alignSelf="center" paddingHorizontal="$4" paddingBottom="$8" gap="$3">
              {!selectedPage && renderArtworkHeader ? renderArtworkHeader({ values, setValues, onAddTag: () => setTagsOpen(true) }) : null}
              {!selectedPage && values.tags.length > 0 ? <TagList tags={values.tags} onChange={(tags) => setValues((current) => ({ ...current, tags }))} /> : null}
              <TextField
                key={`name:${activeId}`}
                ref={nameField as never}
                testID="DocForm.Input.Name"
                aria-label={__("Name")}
                fontSize="$8"
                fontWeight="700"
                borderWidth={0}
                value={selectedPage ? (selectedPage.name ?? "") : (values.name ?? "")}
                placeholder={namePlaceholder}
                onChangeText={rename}
              />
              <ContentForm
                key={`content:${activeId}`}
                text={pageText(values, activeId)}
                mode={mode}
                editors={editors}
                editorRef={editorRef}
                onChange={onEditorChange}
                onBlur={flushHeldEdit}
              />
            </YStack>
          </ScrollView>
        </YStack>
        <DocRightRail
          docked={docked}
          open={panelOpen}
          onOpenChange={setPanelOpen}
          width={panelWidth}
          onWidthChange={setPanelWidth}
          view={railView}
          onViewChange={setRailView}
          assistant={assistant}
          pages={<PageOutline pages={values.pages} docName={values.name ?? ""} selected={activeId} onSelect={select} onOperation={operate} onAdd={addPage} />}
        />
      </XStack>
      <TagsDialog open={tagsOpen} onOpenChange={setTagsOpen} tags={values.tags} onChange={(tags) => setValues((current) => ({ ...current, tags }))} />
    </DocFormContext.Provider>
  );
}
