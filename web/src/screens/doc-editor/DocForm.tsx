"use client";

import { ChevronDown, PanelRight } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { Button, ScrollView, XStack, YStack } from "tamagui";
import { toArtworkFormValue } from "@/documents/artwork/artwork";
import { DocArtworkHeader } from "@/editor/artwork/DocArtworkHeader";
import { docSlug } from "@/documents/pages/docSlug";
import {
  buildDocPageClientId,
  buildUniqueDocPageSlug,
  findDocPage,
  flattenDocPages,
  indentDocPage,
  insertDocPage,
  moveDocPageDown,
  moveDocPageToIndex,
  moveDocPageUp,
  outdentDocPage,
  OVERVIEW_PAGE_ID,
  removeDocPage,
  updateDocPage,
  type DocPageSnapshot,
} from "@/documents/pages/pageTree";
import { __ } from "@/i18n";
import { finishBeforeWindowCloses } from "@/desktop/windowClose";
import { addLeaveGuard } from "@/routing/leaveGuard";
import { Alert } from "@/feedback/Alert";
import { TextField } from "@/ui/forms/TextField";
import { useMediaQuery } from "@/ui/useMediaQuery";
import type { PanelControlProps } from "@/editor/panels/PagesAssistantControl";
import { ContentForm, type EditorMode } from "./ContentForm";
import type { DocContentEditor, DocContentEditorHandle } from "@/editor/contentEditor";
import { DocFormContext, type DocFormContextValue } from "./DocFormContext";
import { useCaretKeptInView } from "./caretInView";
import { buildInitialValues, docValuesSignature, renamedPageSlug, UNTITLED_PAGE_SLUG_BASE, type DocFormValues, type EditorDoc } from "./docFormModel";
import { DocModeToggle } from "./DocModeToggle";
import { pageAtSlugPath, pageSlugPath } from "./editorRoutes";
import { DocRightRail, type RailView } from "./DocRightRail";
import { PageOutline, type PageOperation } from "./PageOutline";
import { PANEL_DEFAULT_WIDTH } from "./panelWidth";
import { SaveStatusItem } from "./SaveStatusItem";
import { TagList, TagsDialog } from "./TagsDialog";
import { forgetUnsavedEdit, keepUnsavedEdit, readUnsavedEdit } from "./unsavedEdits";
import { useDocSaving, type DocSubmit } from "./useDocSaving";

const CONTENT_HOLD_MS = 200;
/** How long a deleted page can be brought back; its deletion is saved only after that. */
const PAGE_UNDO_MS = 8000;
const DOCKED_QUERY = "(min-width: 768px)";
const ARTWORK_REVEAL_PX = 140;

export interface DocFormProps {
  doc: EditorDoc;
  initialMode?: EditorMode;
  onSubmit?: DocSubmit;
  /** Leaves for the reader at the page being edited (its slug path; empty for the document itself). */
  onView?: (pagePath: string[]) => void | Promise<void>;
  /** The page to open first, as the reader addressed it. */
  initialPagePath?: readonly string[];
  persistedDocId?: string | null;
  persistedDoc?: EditorDoc | null;
  /** The text editors of the two modes; a plain text field stands in for either until given. */
  editors?: Partial<Record<EditorMode, DocContentEditor>>;
  /** The Share menu, given the screen's before-share save. */
  renderShareMenu?: (options: { trigger: ReactNode; onBeforeShare: () => Promise<boolean> }) => ReactNode;
  assistant?: ReactNode;
}

/** A deleted page with where it stood, while it can be brought back. */
interface DeletedPage {
  node: DocPageSnapshot;
  parentClientId: string | null;
  index: number;
  /** The selected page when it went with the deletion, to select it again. */
  reselect: string | null;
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

export function DocForm({ doc, initialMode = "edit", initialPagePath, onSubmit, onView, persistedDocId, persistedDoc, editors, renderShareMenu, assistant }: DocFormProps) {
  // An edit of this document that a reload cut off before its save is where the form starts; the service's copy
  // stays what counts as saved, so the edit is saved after the usual pause.
  const [keptDocId] = useState(() => doc.id ?? null);
  const [kept] = useState(() => (keptDocId ? readUnsavedEdit(keptDocId, doc.modified) : null));
  const [values, setValuesState] = useState<DocFormValues>(() => kept ?? buildInitialValues(doc));
  const [serverSignature] = useState(() => docValuesSignature(buildInitialValues(doc)));
  useEffect(() => {
    if (keptDocId) forgetUnsavedEdit(keptDocId);
  }, [keptDocId]);
  const valuesRef = useRef(values);
  const setValues = useCallback((change: (current: DocFormValues) => DocFormValues) => {
    const next = change(valuesRef.current);
    if (next === valuesRef.current) return;
    valuesRef.current = next;
    setValuesState(next);
  }, []);

  // ---- held content edits ----
  const [selected, setSelected] = useState<string>(() => (initialPagePath && pageAtSlugPath(values.pages, initialPagePath)) || OVERVIEW_PAGE_ID);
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

  const [deleted, setDeleted] = useState<DeletedPage | null>(null);
  useEffect(() => {
    if (!deleted) return;
    const timer = setTimeout(() => setDeleted(null), PAGE_UNDO_MS);
    return () => clearTimeout(timer);
  }, [deleted]);

  const effectiveDocId = persistedDocId ?? doc.id ?? null;
  const saving = useDocSaving({ doc, persistedDoc, effectiveDocId, onSubmit, valuesRef, setValues, flushHeldEdit, hasHeldEdit, editTick, values, cleanSignature: serverSignature, autosaveHeld: deleted !== null });
  const { saveDocument, saveBeforeLeaving, hasUnsavedChanges, markClean, handOverChat } = saving;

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
  // Closing the window waits for the save of what is unsaved; only a save that cannot finish leads to the question.
  useEffect(() => finishBeforeWindowCloses(saveBeforeLeaving), [saveBeforeLeaving]);
  // A reload or the window's own leaving cannot wait: the held edit is written and its save started, and the page
  // asks first. The save rarely outlives the page, so the edit is also kept for the next editor of the document.
  const baseModified = (persistedDoc ?? doc).modified;
  useEffect(() => {
    const onLeave = (event: BeforeUnloadEvent) => {
      if (!hasUnsavedChanges()) return;
      void saveBeforeLeaving();
      if (effectiveDocId) keepUnsavedEdit(effectiveDocId, valuesRef.current, baseModified);
      event.preventDefault();
      event.returnValue = "";
    };
    window.addEventListener("beforeunload", onLeave);
    return () => window.removeEventListener("beforeunload", onLeave);
  }, [hasUnsavedChanges, saveBeforeLeaving, effectiveDocId, baseModified]);

  // ---- page manager ----
  const selectedPage = selected === OVERVIEW_PAGE_ID ? null : findDocPage(values.pages, selected);
  const activeId = selectedPage ? selected : OVERVIEW_PAGE_ID;
  const nameField = useRef<{ focus?: () => void } | null>(null);
  const editorRef = useRef<DocContentEditorHandle | null>(null);
  // A new document starts with the caret in its title.
  const [focusName, setFocusName] = useState(() => !doc.id);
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
    setValues((current) => ({ ...current, pages: updateDocPage(current.pages, selected, (page) => ({ ...page, name, slug: renamedPageSlug(current.pages, page, name) })) }));
  };
  const addPage = () => {
    if (lockedReason) return;
    flushHeldEdit();
    const current = valuesRef.current;
    const clientId = buildDocPageClientId(`${Date.now()}-${flattenDocPages(current.pages).length + 1}`);
    const page: DocPageSnapshot = { clientId, name: "", content: "", slug: buildUniqueDocPageSlug(current.pages, UNTITLED_PAGE_SLUG_BASE), children: [] };
    setValues((latest) => ({ ...latest, pages: [...latest.pages, page] }));
    setSelected(clientId);
    setFocusName(true);
  };
  const movePage = (clientId: string, move: (pages: DocPageSnapshot[]) => DocPageSnapshot[]) => {
    setValues((current) => ({ ...current, pages: move(current.pages) }));
    setSelected(clientId);
  };
  const operate = (operation: PageOperation, clientId: string) => {
    if (lockedReason) return;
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
    if (lockedReason) return;
    flushHeldEdit();
    movePage(clientId, (pages) => moveDocPageToIndex(pages, clientId, index));
  };

  // The pane scrolls under the navigation bar; the editor's toolbar is pinned to its bottom.
  const scroller = useRef<unknown>(null);
  useCaretKeptInView(scroller, ".toolbar");

  // ---- mode, panel, tags ----
  const [mode, setMode] = useState<EditorMode>(initialMode);
  const docked = useMediaQuery(DOCKED_QUERY, true);
  const [panelOpen, setPanelOpen] = useState(true);
  const [panelWidth, setPanelWidth] = useState(PANEL_DEFAULT_WIDTH);
  const [railView, setRailView] = useState<RailView>(values.pages.length > 0 || !assistant ? "pages" : "assistant");
  const [tagsOpen, setTagsOpen] = useState(false);
  const [artworkControls, setArtworkControls] = useState(false);
  useEffect(() => {
    if (!docked) setPanelOpen(false);
  }, [docked]);
  const pagesOpen = panelOpen && railView === "pages";
  const assistantActive = panelOpen && railView === "assistant";
  const hasAssistant = !!assistant;
  // The editors' Pages/Assistant control reopens the panel on either view; one object while the panel stays as it is.
  const panelControl = useMemo<PanelControlProps>(
    () => ({
      isPagesOpen: pagesOpen,
      isAssistantCollapsed: !assistantActive,
      onTogglePages: () => {
        setRailView("pages");
        setPanelOpen(!pagesOpen);
      },
      onOpenAssistant: hasAssistant
        ? () => {
            setRailView("assistant");
            setPanelOpen(true);
          }
        : undefined,
    }),
    [pagesOpen, assistantActive, hasAssistant],
  );
  const changeMode = (next: EditorMode) => {
    flushHeldEdit();
    setMode(next);
  };

  // ---- the assistant's proposals ----
  const [review, setReview] = useState<{ pageId: string; baseline: string; final: string; name?: string } | null>(null);
  const [generating, setGenerating] = useState(false);
  const activeName = () => (activeId === OVERVIEW_PAGE_ID ? (valuesRef.current.name ?? "") : (findDocPage(valuesRef.current.pages, activeId)?.name ?? ""));
  const openReview = ({ text, name }: { text: string; name?: string | null }) => {
    const baseline = activeText();
    const proposedName = name && name !== activeName() ? name : undefined;
    if (text === baseline && !proposedName) return false;
    flushHeldEdit();
    setReview({ pageId: activeId, baseline, final: text, ...(proposedName ? { name: proposedName } : {}) });
    return true;
  };
  const closeReview = (apply: boolean) => {
    if (!review) return;
    setValues((current) => writeText(current, review.pageId, apply ? review.final : review.baseline));
    if (apply && review.name) rename(review.name);
    setReview(null);
  };
  const activeText = () => (held.current?.pageId === activeId ? held.current.text : pageText(valuesRef.current, activeId));
  const saveForAssistant = () => saveDocument("autosave", { force: true });
  const keepChat = async (chatId: string | null, messages: unknown[]) => {
    handOverChat(chatId, messages);
    await saveDocument("autosave", { force: true });
    return saving.chatId();
  };
  // The context hands out stable functions that reach the screen's latest state.
  const assistantHandlers = useRef({ openReview, keepChat, activeText, saveForAssistant });
  assistantHandlers.current = { openReview, keepChat, activeText, saveForAssistant };
  const stableActiveText = useCallback(() => assistantHandlers.current.activeText(), []);
  const stableSaveForAssistant = useCallback(() => assistantHandlers.current.saveForAssistant(), []);
  const stableOpenReview = useCallback((proposal: { text: string; name?: string | null }) => assistantHandlers.current.openReview(proposal), []);
  const stableKeepChat = useCallback((chatId: string | null, messages: unknown[]) => assistantHandlers.current.keepChat(chatId, messages), []);
  const lockedReason = review ? __("Apply or discard the AI proposal before changing pages.") : generating ? __("Page changes are unavailable while the assistant is working.") : null;

  const isNew = !effectiveDocId;
  const namePlaceholder = selectedPage ? __("New page") : isNew ? __("New doc") : undefined;
  const context = useMemo<DocFormContextValue>(
    () => ({ doc, publishDoc: persistedDoc ?? doc, effectiveDocId, values, setValues, saveBeforeLeaving, openReview: stableOpenReview, setGenerating, keepChat: stableKeepChat, activeText: stableActiveText, saveForAssistant: stableSaveForAssistant, assistantActive }),
    [doc, persistedDoc, effectiveDocId, values, setValues, saveBeforeLeaving, stableOpenReview, stableKeepChat, stableActiveText, stableSaveForAssistant, assistantActive],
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
        <YStack testID="Drawer.Main" flex={1} minWidth={0} minHeight={0} alignSelf="stretch" {...(!docked && panelOpen ? { inert: true } : {})}>
          <XStack testID="DocForm.NavBar" alignItems="center" justifyContent="space-between" gap="$3" paddingHorizontal="$4" paddingVertical="$2" backgroundColor="$background" zIndex={3} style={{ position: "sticky", top: 0 }}>
            <DocModeToggle
              mode={review ? "source" : mode}
              disabled={busy || !!review}
              showView={!!onView}
              onBeforeView={async () => {
                if (!(await saveBeforeLeaving())) throw new Error(__("Save failed"));
              }}
              onView={onView ? () => onView(pageSlugPath(valuesRef.current.pages, activeId)) : undefined}
              onEdit={() => changeMode("edit")}
              onSource={() => changeMode("source")}
            />
            <XStack alignItems="center" gap="$3">
              <SaveStatusItem status={saving.status} time={saving.time} />
              {renderShareMenu ? renderShareMenu({ trigger: shareTrigger, onBeforeShare: saveBeforeLeaving }) : null}
              <Button testID="DocForm.TogglePanel" size="$3" chromeless aria-label={__("Pages")} icon={<PanelRight size={16} />} onPress={() => setPanelOpen((open) => !open)} />
            </XStack>
          </XStack>
          <ScrollView
            ref={scroller as never}
            testID="DocForm.Scroll"
            flex={1}
            minHeight={0}
            onPointerMove={(event) => {
              // A mouse near the top of the column reveals the artwork controls; a touch never does.
              if (event.nativeEvent.pointerType !== "mouse") return;
              const top = (event.currentTarget as unknown as HTMLElement).getBoundingClientRect?.().top ?? 0;
              setArtworkControls(event.nativeEvent.clientY - top <= ARTWORK_REVEAL_PX);
            }}
            onPointerLeave={() => setArtworkControls(false)}
          >
            <YStack maxWidth={760} width="100%" alignSelf="center" paddingHorizontal="$4" paddingBottom="$8" gap="$3">
              {!selectedPage ? (
                <DocArtworkHeader
                  avatar={values.avatar}
                  cover={values.cover}
                  name={values.name}
                  editable
                  controlsVisible={artworkControls}
                  onAddTag={values.tags.length === 0 ? () => setTagsOpen(true) : undefined}
                  onAvatarChange={(avatar) => {
                    setValues((current) => ({ ...current, avatar: toArtworkFormValue(avatar) }));
                    setArtworkControls(false);
                  }}
                  onCoverChange={(cover) => {
                    setValues((current) => ({ ...current, cover: toArtworkFormValue(cover) }));
                    setArtworkControls(false);
                  }}
                />
              ) : null}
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
                onKeyDown={
                  ((event: KeyboardEvent) => {
                    if (event.key !== "Enter" || event.shiftKey || event.isComposing) return;
                    event.preventDefault();
                    editorRef.current?.focus();
                  }) as never
                }
              />
              <ContentForm
                key={`content:${activeId}`}
                text={pageText(values, activeId)}
                mode={mode}
                review={review ? { session: { finalContent: review.final, ...(review.name !== undefined ? { name: review.name } : {}) }, onApply: () => closeReview(true), onDiscard: () => closeReview(false) } : null}
                editors={editors}
                editorRef={editorRef}
                onChange={onEditorChange}
                onBlur={flushHeldEdit}
                onLeaveAtStart={() => nameField.current?.focus?.()}
                panelControl={panelControl}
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
          pages={<PageOutline pages={values.pages} docName={values.name ?? ""} selected={activeId} onSelect={select} onOperation={operate} onMoveToIndex={movePageToIndex} onAdd={addPage} lockedReason={lockedReason} deleted={deleted ? { name: deleted.node.name ?? "", onUndo: undoDelete } : null} />}
        />
      </XStack>
      <TagsDialog open={tagsOpen} onOpenChange={setTagsOpen} tags={values.tags} onChange={(tags) => setValues((current) => ({ ...current, tags }))} />
    </DocFormContext.Provider>
  );
}
