"use client";

import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { ScrollView, XStack, YStack } from "tamagui";
import { toArtworkFormValue } from "@/documents/artwork/artwork";
import { DocArtworkHeader } from "@/editor/artwork/DocArtworkHeader";
import { __ } from "@/i18n";
import { useMediaQuery } from "@/ui/useMediaQuery";
import type { PanelControlProps } from "@/editor/panels/PagesAssistantControl";
import { ContentForm, type EditorMode } from "./ContentForm";
import type { DocContentEditor, DocContentEditorHandle } from "@/editor/contentEditor";
import { DocFormContext, type DocFormContextValue } from "./DocFormContext";
import { useCaretKeptInView } from "./caretInView";
import { buildInitialValues, docValuesSignature, type DocFormValues, type EditorDoc } from "./docFormModel";
import { pageText } from "./docFormText";
import { DocNavBar } from "./DocNavBar";
import { DocTitleField, type DocTitleFieldHandle } from "./DocTitleField";
import { pageSlugPath } from "./editorRoutes";
import { DocRightRail, type RailView } from "./DocRightRail";
import { PageOutline } from "./PageOutline";
import { PANEL_DEFAULT_WIDTH } from "./panelWidth";
import { TagList, TagsDialog } from "./TagsDialog";
import { forgetUnsavedEdit, readUnsavedEdit } from "./unsavedEdits";
import { useAssistantReview } from "./useAssistantReview";
import { useDocSaving, type DocSubmit } from "./useDocSaving";
import { useHeldText } from "./useHeldText";
import { useLeaveGuards } from "./useLeaveGuards";
import { usePageManager } from "./usePageManager";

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

  // The title and the text hold what is typed until a pause; the form takes it from them whenever it reads.
  const nameField = useRef<DocTitleFieldHandle | null>(null);
  const editorRef = useRef<DocContentEditorHandle | null>(null);
  const [editTick, setEditTick] = useState(0);
  const { hold, flushHeldEdit, hasHeldEdit, textOf } = useHeldText(valuesRef, setValues, [nameField, editorRef], () => setEditTick((tick) => tick + 1));

  const locked = useRef<() => string | null>(() => null);
  // A new document starts with the caret in its title.
  const [focusName, setFocusName] = useState(() => !doc.id);
  useEffect(() => {
    if (!focusName) return;
    setFocusName(false);
    nameField.current?.focus();
  }, [focusName]);
  const pages = usePageManager({ initialPagePath, valuesRef, setValues, flushHeldEdit, lockedReason: () => locked.current(), onAdded: () => setFocusName(true) });
  const { selectedPage, activeId, deleted } = pages;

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

  useLeaveGuards({ saveBeforeLeaving, hasUnsavedChanges, valuesRef, effectiveDocId, baseModified: (persistedDoc ?? doc).modified });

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

  const assistantReview = useAssistantReview({ activeId, valuesRef, setValues, flushHeldEdit, textOf, rename: pages.rename, saveDocument, handOverChat, chatId: saving.chatId });
  const { review, closeReview, lockedReason } = assistantReview;
  locked.current = () => lockedReason;

  const isNew = !effectiveDocId;
  const namePlaceholder = selectedPage ? __("New page") : isNew ? __("New doc") : undefined;
  const { openReview, keepChat, activeText, saveForAssistant, setGenerating } = assistantReview;
  const context = useMemo<DocFormContextValue>(
    () => ({ doc, publishDoc: persistedDoc ?? doc, effectiveDocId, values, setValues, saveBeforeLeaving, openReview, setGenerating, keepChat, activeText, saveForAssistant, assistantActive }),
    [doc, persistedDoc, effectiveDocId, values, setValues, saveBeforeLeaving, openReview, setGenerating, keepChat, activeText, saveForAssistant, assistantActive],
  );
  const busy = saving.submitting || saving.status === "saving";

  return (
    <DocFormContext.Provider value={context}>
      <XStack testID="DocForm" flex={1} minHeight={0} alignItems="flex-start">
        <YStack testID="Drawer.Main" flex={1} minWidth={0} minHeight={0} alignSelf="stretch" {...(!docked && panelOpen ? { inert: true } : {})}>
          <DocNavBar
            mode={mode}
            reviewing={!!review}
            busy={busy}
            saveBeforeLeaving={saveBeforeLeaving}
            onView={onView ? () => onView(pageSlugPath(valuesRef.current.pages, activeId)) : undefined}
            onMode={changeMode}
            status={saving.status}
            time={saving.time}
            renderShareMenu={renderShareMenu}
            onTogglePanel={() => setPanelOpen((open) => !open)}
          />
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
              <DocTitleField
                key={`name:${activeId}`}
                ref={nameField}
                name={selectedPage ? (selectedPage.name ?? "") : (values.name ?? "")}
                placeholder={namePlaceholder}
                onRename={pages.rename}
                onEnter={() => editorRef.current?.focus()}
              />
              <ContentForm
                key={`content:${activeId}`}
                text={pageText(values, activeId)}
                mode={mode}
                review={review ? { session: { finalContent: review.final, ...(review.name !== undefined ? { name: review.name } : {}) }, onApply: () => closeReview(true), onDiscard: () => closeReview(false) } : null}
                editors={editors}
                editorRef={editorRef}
                onChange={(text) => hold(activeId, text)}
                onBlur={flushHeldEdit}
                onLeaveAtStart={() => nameField.current?.focus()}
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
          pages={
            <PageOutline
              pages={values.pages}
              docName={values.name ?? ""}
              selected={activeId}
              onSelect={pages.select}
              onOperation={pages.operate}
              onMoveToIndex={pages.movePageToIndex}
              onAdd={pages.addPage}
              lockedReason={lockedReason}
              deleted={deleted ? { name: deleted.node.name ?? "", onUndo: pages.undoDelete } : null}
            />
          }
        />
      </XStack>
      <TagsDialog open={tagsOpen} onOpenChange={setTagsOpen} tags={values.tags} onChange={(tags) => setValues((current) => ({ ...current, tags }))} />
    </DocFormContext.Provider>
  );
}
