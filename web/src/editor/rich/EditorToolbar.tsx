"use client";

// The toolbar under the text: one arrangement at a time, groups opening in place of the main row.
import {
  ChangeCodeMirrorLanguage,
  activeEditor$,
  applyBlockType$,
  applyFormat$,
  applyListType$,
  currentBlockType$,
  currentFormat$,
  currentListType$,
  editorInFocus$,
  openLinkEditDialog$,
  useCellValues,
  usePublisher,
  type BlockType,
} from "@mdxeditor/editor";
import { CAN_REDO_COMMAND, CAN_UNDO_COMMAND, COMMAND_PRIORITY_CRITICAL, REDO_COMMAND, UNDO_COMMAND } from "lexical";
import { Bold, ChevronLeft, Code, Heading, Highlighter, Italic, Link, List, ListChecks, ListOrdered, Pilcrow, Plus, Quote, Redo2, Sigma, Type, Underline, Undo2 } from "lucide-react";
import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { HIGHLIGHT_COLOR_OPTIONS } from "@/documents/model/highlightColors";
import { PagesAssistantControl, usePanelControlItems, type PanelControlProps } from "@/editor/panels/PagesAssistantControl";
import { insertMenuParent } from "@/editor/frames/childFocus";
import { __ } from "@/i18n/localisation";
import { EDIT_MATH_EVENT, type EditMathDetail } from "./InlineMathNode";
import { MathField } from "./MathField";
import { useColorCommands } from "./colorCommands";
import type { EditorMessage } from "./editorMessages";
import { isRichFieldActive, richField$, type RichFieldState } from "./richField";

export type ToolbarView = "main" | "format" | "textColor" | "highlight" | "list" | "block" | "math";
type Transition = "static" | "forward" | "back" | "swap";

const FORMAT_BOLD = 1;
const FORMAT_ITALIC = 2;
const FORMAT_UNDERLINE = 8;
const FORMAT_CODE = 16;

function transitionBetween(previous: ToolbarView, next: ToolbarView): Transition {
  if (previous === next) return "static";
  if (previous === "main") return "forward";
  if (next === "main") return "back";
  return "swap";
}

const isApple = () => typeof navigator !== "undefined" && /Mac|iPhone|iPad/.test(navigator.platform);

interface ToolButtonProps {
  title: string;
  icon: ReactNode;
  onPress: () => void;
  active?: boolean;
  disabled?: boolean;
  testID?: string;
  label?: string;
}

function ToolButton({ title, icon, onPress, active, disabled, testID, label }: ToolButtonProps) {
  return (
    <button
      type="button"
      className={active ? "toolbar-button toolbar-button-active" : "toolbar-button"}
      title={title}
      aria-label={title}
      aria-pressed={active}
      disabled={disabled}
      data-testid={testID}
      // Toolbar buttons keep the editor's focus and selection.
      onPointerDown={(event) => event.preventDefault()}
      onMouseDown={(event) => event.preventDefault()}
      onClick={onPress}
    >
      {icon}
      {label ? <span className="toolbar-button-label">{label}</span> : null}
    </button>
  );
}

const Divider = () => <span className="toolbar-separator" role="separator" />;

/** Undo and Redo of the text itself, also while a property field keeps the library's active editor. */
function useHistoryState(field: RichFieldState | null) {
  const [activeEditor] = useCellValues(activeEditor$);
  const editor = field?.editor === activeEditor ? field.mainEditor : activeEditor;
  const [canUndo, setCanUndo] = useState(false);
  const [canRedo, setCanRedo] = useState(false);
  useEffect(() => {
    if (!editor) return;
    const offUndo = editor.registerCommand(CAN_UNDO_COMMAND, (payload) => (setCanUndo(payload), false), COMMAND_PRIORITY_CRITICAL);
    const offRedo = editor.registerCommand(CAN_REDO_COMMAND, (payload) => (setCanRedo(payload), false), COMMAND_PRIORITY_CRITICAL);
    return () => {
      offUndo();
      offRedo();
    };
  }, [editor]);
  return { editor, canUndo, canRedo };
}

export interface EditorToolbarProps {
  sendMessage: (message: EditorMessage) => void;
  /** Asks for the insert menu, inside the given parent component or at the top level. */
  onInsertComponent: (parentComponentName: string | undefined) => void;
  insertMenu?: ReactNode;
  panelControl?: PanelControlProps;
}

export function EditorToolbar({ sendMessage, onInsertComponent, insertMenu, panelControl = {} }: EditorToolbarProps) {
  const panelButtons = <PagesAssistantControl items={usePanelControlItems(panelControl)} {...panelControl} />;
  const [view, setView] = useState<ToolbarView>("main");
  const previousView = useRef<ToolbarView>("main");
  // Held as state, so that a menu open from the toolbar's first render is placed once its button is there.
  const [insertAnchor, setInsertAnchor] = useState<HTMLSpanElement | null>(null);
  const [mathTarget, setMathTarget] = useState<EditMathDetail | null>(null);
  const [editorInFocus, format, listType, blockType, richField, activeEditor] = useCellValues(
    editorInFocus$,
    currentFormat$,
    currentListType$,
    currentBlockType$,
    richField$,
    activeEditor$,
  );
  const applyFormat = usePublisher(applyFormat$);
  const applyListType = usePublisher(applyListType$);
  const applyBlockType = usePublisher(applyBlockType$);
  const openLinkDialog = usePublisher(openLinkEditDialog$);
  const { editor, canUndo, canRedo } = useHistoryState(richField);
  const colors = useColorCommands();

  const show = (next: ToolbarView) => {
    previousView.current = view;
    setView(next);
  };

  useEffect(() => {
    const onEditMath = (event: Event) => {
      setMathTarget((event as CustomEvent<EditMathDetail>).detail);
      previousView.current = "main";
      setView("math");
    };
    window.addEventListener(EDIT_MATH_EVENT, onEditMath);
    return () => window.removeEventListener(EDIT_MATH_EVENT, onEditMath);
  }, []);

  const transition = transitionBetween(previousView.current, view);
  const undoShortcut = isApple() ? "⌘Z" : "Ctrl+Z";
  const redoShortcut = isApple() ? "⌘Y" : "Ctrl+Y";

  const openInsertMenu = () => onInsertComponent(insertMenuParent(editorInFocus));
  // Enter and Space press the button; ArrowDown opens the closed menu too.
  const onInsertKey = (event: KeyboardEvent) => {
    if (event.key !== "ArrowDown" || insertMenu) return;
    event.preventDefault();
    openInsertMenu();
  };
  const insertButton = (
    // The insert button's keys arrive here from the button.
    <span className="toolbar-insert" ref={setInsertAnchor} role="presentation" onKeyDown={onInsertKey}>
      <ToolButton title={__("Insert Component")} icon={<Plus size={18} />} onPress={openInsertMenu} testID="Editor.Toolbar.InsertComponent" />
      {insertMenu ? <AnchoredMenu anchor={insertAnchor}>{insertMenu}</AnchoredMenu> : null}
    </span>
  );

  const formatButtons = (
    <>
      <ToolButton title={format & FORMAT_BOLD ? __("Remove bold") : __("Bold")} icon={<Bold size={16} />} active={Boolean(format & FORMAT_BOLD)} onPress={() => applyFormat("bold")} />
      <ToolButton title={format & FORMAT_ITALIC ? __("Remove italic") : __("Italic")} icon={<Italic size={16} />} active={Boolean(format & FORMAT_ITALIC)} onPress={() => applyFormat("italic")} />
      <ToolButton
        title={format & FORMAT_UNDERLINE ? __("Remove underline") : __("Underline")}
        icon={<Underline size={16} />}
        active={Boolean(format & FORMAT_UNDERLINE)}
        onPress={() => applyFormat("underline")}
      />
      <ToolButton title={format & FORMAT_CODE ? __("Remove code format") : __("Inline code format")} icon={<Code size={16} />} active={Boolean(format & FORMAT_CODE)} onPress={() => applyFormat("code")} />
      <ToolButton title={__("Text color")} icon={<Type size={16} />} onPress={() => show("textColor")} />
      <ToolButton title={__("Highlight")} icon={<Highlighter size={16} />} onPress={() => show("highlight")} />
      <ToolButton title={__("Create link")} icon={<Link size={16} />} onPress={() => openLinkDialog()} />
      <ToolButton title={__("Math")} icon={<Sigma size={16} />} testID="Editor.Toolbar.Math" onPress={() => (setMathTarget(null), show("math"))} />
    </>
  );

  const closeGroup = () => show("main");

  let contents: ReactNode;
  if (editorInFocus?.editorType === "codeblock") {
    contents = <ChangeCodeMirrorLanguage />;
  } else if (view !== "main") {
    contents = (
      <>
        <ToolButton title={__("Back")} icon={<ChevronLeft size={16} />} onPress={closeGroup} />
        <Divider />
        {view === "format" ? formatButtons : null}
        {view === "textColor" || view === "highlight" ? (
          <>
            {HIGHLIGHT_COLOR_OPTIONS.map((option) => (
              <ToolButton
                key={option.key}
                title={view === "textColor" ? __("%s text color", __(option.label)) : __("%s highlight", __(option.label))}
                icon={<span className="toolbar-swatch" style={{ background: view === "highlight" ? option.background : option.textColor }} />}
                active={colors.activeColor(view === "highlight" ? "mark" : "textColor") === option.key}
                onPress={() => colors.apply(view === "highlight" ? "mark" : "textColor", option.key)}
              />
            ))}
            <ToolButton
              title={view === "textColor" ? __("Remove text color") : __("Remove highlight")}
              icon={<span className="toolbar-swatch toolbar-swatch-none" />}
              onPress={() => colors.remove(view === "highlight" ? "mark" : "textColor")}
            />
          </>
        ) : null}
        {view === "list" ? (
          <>
            <ToolButton title={__("List")} icon={<List size={16} />} active={listType === "bullet"} onPress={() => applyListType(listType === "bullet" ? "" : "bullet")} />
            <ToolButton title={__("Numbered")} icon={<ListOrdered size={16} />} active={listType === "number"} onPress={() => applyListType(listType === "number" ? "" : "number")} />
            <ToolButton title={__("Check")} icon={<ListChecks size={16} />} active={listType === "check"} onPress={() => applyListType(listType === "check" ? "" : "check")} />
          </>
        ) : null}
        {view === "block" ? (
          <>
            <ToolButton title={__("Body")} icon={<Pilcrow size={16} />} active={blockType === "paragraph"} onPress={() => applyBlockType("paragraph")} />
            <ToolButton title={__("Quote")} icon={<Quote size={16} />} active={blockType === "quote"} onPress={() => applyBlockType("quote")} />
            {([1, 2, 3, 4, 5, 6] as const).map((level) => (
              <ToolButton
                key={level}
                title={__("Heading %s", String(level))}
                label={`H${level}`}
                icon={<Heading size={14} />}
                active={blockType === `h${level}`}
                onPress={() => applyBlockType(`h${level}` as BlockType)}
              />
            ))}
          </>
        ) : null}
        {view === "math" ? (
          <MathView
            initialLatex={mathTarget?.latex ?? ""}
            onSubmit={(latex) => {
              sendMessage(mathTarget ? { type: "updateMath", nodeKey: mathTarget.nodeKey, latex } : { type: "insertMath", latex });
              setMathTarget(null);
              closeGroup();
            }}
            onClose={() => (setMathTarget(null), closeGroup())}
          />
        ) : null}
      </>
    );
  } else if (isRichFieldActive(richField, activeEditor)) {
    contents = (
      <>
        {insertButton}
        <Divider />
        {formatButtons}
        {panelButtons}
      </>
    );
  } else {
    contents = (
      <>
        {insertButton}
        <Divider />
        <ToolButton title={__("Undo {{shortcut}}").replace("{{shortcut}}", undoShortcut)} icon={<Undo2 size={16} />} disabled={!canUndo} onPress={() => editor?.dispatchCommand(UNDO_COMMAND, undefined)} />
        <ToolButton title={__("Redo {{shortcut}}").replace("{{shortcut}}", redoShortcut)} icon={<Redo2 size={16} />} disabled={!canRedo} onPress={() => editor?.dispatchCommand(REDO_COMMAND, undefined)} />
        <Divider />
        <ToolButton title={__("Format")} icon={<Type size={16} />} onPress={() => show("format")} />
        <Divider />
        <ToolButton title={__("Select list type")} icon={<List size={16} />} onPress={() => show("list")} />
        <ToolButton title={__("Select block type")} icon={blockType.startsWith("h") ? <Heading size={16} /> : blockType === "quote" ? <Quote size={16} /> : <Pilcrow size={16} />} onPress={() => show("block")} />
        {panelButtons}
      </>
    );
  }

  return (
    <div key={`${view}-${transition}`} className={`toolbar-view toolbar-view-${transition}`} data-testid="toolbar">
      {contents}
    </div>
  );
}

/** The insert menu opens above its button, over the page, so no scrolling container of the editor clips it. */
function AnchoredMenu({ anchor, children }: { anchor: HTMLElement | null; children: ReactNode }) {
  const [place, setPlace] = useState<{ left: number; bottom: number; room: number } | null>(null);
  useLayoutEffect(() => {
    if (!anchor) return;
    const measure = () => {
      const rect = anchor.getBoundingClientRect();
      // The menu grows upwards from its button and no higher than the window's top.
      setPlace({ left: rect.left, bottom: window.innerHeight - rect.top + 4, room: Math.max(0, rect.top - 12) });
    };
    measure();
    window.addEventListener("resize", measure);
    window.addEventListener("scroll", measure, true);
    return () => {
      window.removeEventListener("resize", measure);
      window.removeEventListener("scroll", measure, true);
    };
  }, [anchor]);
  if (!place) return null;
  return createPortal(
    <div className="insert-component-anchor" style={{ position: "fixed", left: place.left, bottom: place.bottom, zIndex: 1000, ["--insert-menu-room" as string]: `${place.room}px` }}>
      {children}
    </div>,
    document.body,
  );
}

function MathView({ initialLatex, onSubmit, onClose }: { initialLatex: string; onSubmit: (latex: string) => void; onClose: () => void }) {
  const field = useRef<(HTMLElement & { value: string; focus(): void }) | null>(null);
  const submit = (latex: string) => {
    if (latex.trim() === "") field.current?.focus();
    else onSubmit(latex);
  };
  useMathKeyboardClass();
  return (
    <>
      <MathField initialLatex={initialLatex} onSubmit={submit} fieldRef={(element) => (field.current = element)} />
      <ToolButton title={__("Insert Math")} label={__("Insert Math")} icon={<Sigma size={14} />} testID="Editor.Toolbar.InsertMath" onPress={() => submit(field.current?.value ?? "")} />
      <ToolButton title={__("Close Math")} icon={<ChevronLeft size={14} />} testID="Editor.Toolbar.CloseMath" onPress={onClose} />
    </>
  );
}

/** While the math keyboard shows, the page knows its height, so the text can stay above it. */
function useMathKeyboardClass() {
  useEffect(() => {
    const root = document.documentElement;
    const keyboard = (window as unknown as { mathVirtualKeyboard?: EventTarget & { visible: boolean; boundingRect: DOMRect } }).mathVirtualKeyboard;
    const measure = () => {
      if (keyboard?.visible) {
        root.classList.add("math-toolbar-active");
        root.style.setProperty("--math-keyboard-height", `${keyboard.boundingRect.height}px`);
      } else {
        root.classList.remove("math-toolbar-active");
        root.style.removeProperty("--math-keyboard-height");
      }
    };
    const frame = requestAnimationFrame(measure);
    const timers = [setTimeout(measure, 120), setTimeout(measure, 320)];
    keyboard?.addEventListener("geometrychange", measure);
    window.addEventListener("resize", measure);
    return () => {
      cancelAnimationFrame(frame);
      timers.forEach(clearTimeout);
      keyboard?.removeEventListener("geometrychange", measure);
      window.removeEventListener("resize", measure);
      root.classList.remove("math-toolbar-active");
      root.style.removeProperty("--math-keyboard-height");
    };
  }, []);
}
