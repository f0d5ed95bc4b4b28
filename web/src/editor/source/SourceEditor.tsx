"use client";

import { autocompletion, completionKeymap, type CompletionContext, type CompletionResult } from "@codemirror/autocomplete";
import { defaultKeymap, history, historyKeymap, indentWithTab } from "@codemirror/commands";
import { html } from "@codemirror/lang-html";
import { markdown } from "@codemirror/lang-markdown";
import { syntaxHighlighting } from "@codemirror/language";
import { Annotation, Compartment, EditorState, StateEffect, StateField } from "@codemirror/state";
import { Decoration, EditorView, ViewPlugin, keymap, lineNumbers, type DecorationSet, type ViewUpdate } from "@codemirror/view";
import { forwardRef, useEffect, useImperativeHandle, useRef, type ReactNode } from "react";
import { __ } from "@/i18n";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { COMPLETION_LOOK_BACK, completionsFor, findCompletionContext } from "./completion";
import { mathRanges, mdxDecorationRanges } from "./decorations";
import { emptyEchoMemory, receiveContent, rememberReported, type EchoMemory } from "./echo";
import { sourceHighlightStyle, sourcePalettes, sourceTheme } from "./sourceTheme";

export interface ReviewSession {
  finalContent: string;
  name?: string;
}

export interface SourceEditorProps {
  content: string;
  onChange: (text: string) => void;
  footerActions?: ReactNode;
  reviewSession?: ReviewSession | null;
  onApply?: () => void;
  onDiscard?: () => void;
}

export interface SourceEditorHandle {
  focus: () => void;
  /** Reports at once an edit held back while the author types. */
  flush: () => void;
}

/** The pause in typing after which an edit is reported and the marks are worked out again over the whole text. */
export const SOURCE_PAUSE_MS = 1000;

/** Marks text the view was given, so that loading it is not reported as the author's change. */
const loaded = Annotation.define<boolean>();

function catalogueCompletion(context: CompletionContext): CompletionResult | null {
  const start = Math.max(0, context.pos - COMPLETION_LOOK_BACK);
  const before = context.state.sliceDoc(start, context.pos);
  const found = findCompletionContext(before, before.length);
  if (!found) return null;
  return {
    from: start + found.from,
    validFor: /^[\w.]*$/,
    options: completionsFor(found).map((item) => ({
      label: item.label,
      detail: item.detail,
      info: item.info,
      type: item.type,
      apply: (view: EditorView, _completion: unknown, from: number, to: number) =>
        view.dispatch({ changes: { from, to, insert: item.apply }, selection: { anchor: from + item.caret } }),
    })),
  };
}

function markSet(text: string): DecorationSet {
  const ranges = [...mdxDecorationRanges(text), ...mathRanges(text)].filter((range) => range.to > range.from);
  return Decoration.set(
    ranges.map((range) => Decoration.mark({ class: range.className }).range(range.from, range.to)),
    true,
  );
}

const marksWorkedOut = StateEffect.define<DecorationSet>();

// Working the marks out reads the whole text, too slow for every key of a long one: while the author types they
// move with the text, and once typing pauses they are worked out again.
const sourceMarks = StateField.define<DecorationSet>({
  create: (state) => markSet(state.doc.toString()),
  update: (marks, transaction) => {
    for (const effect of transaction.effects) if (effect.is(marksWorkedOut)) return effect.value;
    return transaction.docChanged ? marks.map(transaction.changes) : marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

const marksAfterPause = ViewPlugin.fromClass(
  class {
    timer: ReturnType<typeof setTimeout> | null = null;
    constructor(readonly view: EditorView) {}
    update(update: ViewUpdate) {
      if (!update.docChanged) return;
      if (this.timer) clearTimeout(this.timer);
      this.timer = setTimeout(() => {
        this.timer = null;
        this.view.dispatch({ effects: marksWorkedOut.of(markSet(this.view.state.doc.toString())) });
      }, SOURCE_PAUSE_MS);
    }
    destroy() {
      if (this.timer) clearTimeout(this.timer);
    }
  },
);

const language = markdown({
  htmlTagLanguage: html({ autoCloseTags: false, matchClosingTags: false, selfClosingTags: true }),
  completeHTMLTags: false,
  pasteURLAsLink: false,
  addKeymap: true,
});

type Scheme = "light" | "dark";

const looks = (scheme: Scheme) => [sourceTheme(scheme), syntaxHighlighting(sourceHighlightStyle(scheme))];
const editability = (reviewing: boolean) => [EditorState.readOnly.of(reviewing), EditorView.editable.of(!reviewing)];

function replaceDocument(view: EditorView, text: string) {
  if (view.state.doc.toString() === text) return;
  view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text }, annotations: loaded.of(true) });
}

/** A document's text as the author wrote it; also the read-only view of a proposal under review. */
export const SourceEditor = forwardRef<SourceEditorHandle, SourceEditorProps>(function SourceEditor(
  { content, onChange, footerActions, reviewSession = null, onApply, onDiscard },
  ref,
) {
  const host = useRef<HTMLDivElement>(null);
  const view = useRef<EditorView | null>(null);
  const echoes = useRef<EchoMemory>(emptyEchoMemory);
  const reportChange = useRef(onChange);
  reportChange.current = onChange;
  const themeSlot = useRef(new Compartment());
  const editableSlot = useRef(new Compartment());
  const scheme: Scheme = useMediaQuery("(prefers-color-scheme: dark)") ? "dark" : "light";
  const reviewing = reviewSession !== null;
  const shownText = reviewing ? reviewSession.finalContent : content;
  const initial = useRef({ text: shownText, scheme, reviewing });

  // An edit is reported once typing pauses; reading the whole text and the screen's work on it wait until then.
  const held = useRef<{ timer: ReturnType<typeof setTimeout> | null; pending: boolean }>({ timer: null, pending: false });
  const flush = useRef(() => {
    const hold = held.current;
    if (hold.timer) clearTimeout(hold.timer);
    hold.timer = null;
    if (!hold.pending || !view.current) return;
    hold.pending = false;
    const text = view.current.state.doc.toString();
    echoes.current = rememberReported(echoes.current, text);
    reportChange.current(text);
  }).current;

  useImperativeHandle(ref, () => ({ focus: () => view.current?.focus(), flush }), [flush]);

  useEffect(() => {
    const start = initial.current;
    const editor = new EditorView({
      parent: host.current!,
      state: EditorState.create({
        doc: start.text,
        extensions: [
          lineNumbers(),
          EditorView.lineWrapping,
          history(),
          keymap.of([...completionKeymap, ...defaultKeymap, ...historyKeymap, indentWithTab]),
          autocompletion({ override: [catalogueCompletion], activateOnTyping: true }),
          language,
          sourceMarks,
          marksAfterPause,
          themeSlot.current.of(looks(start.scheme)),
          editableSlot.current.of(editability(start.reviewing)),
          EditorView.updateListener.of((update) => {
            if (!update.docChanged || update.transactions.some((transaction) => transaction.annotation(loaded))) return;
            const hold = held.current;
            hold.pending = true;
            if (hold.timer) clearTimeout(hold.timer);
            hold.timer = setTimeout(flush, SOURCE_PAUSE_MS);
          }),
          EditorView.domEventHandlers({ blur: () => void flush() }),
        ],
      }),
    });
    view.current = editor;
    return () => {
      flush();
      editor.destroy();
      view.current = null;
    };
  }, [flush]);

  useEffect(() => {
    view.current?.dispatch({ effects: themeSlot.current.reconfigure(looks(scheme)) });
  }, [scheme]);

  // Entering or leaving a review swaps the text and the read-only setting in place.
  useEffect(() => {
    const editor = view.current;
    if (!editor) return;
    echoes.current = emptyEchoMemory;
    editor.dispatch({ effects: editableSlot.current.reconfigure(editability(reviewing)) });
  }, [reviewing]);

  useEffect(() => {
    const editor = view.current;
    if (!editor) return;
    if (reviewing) {
      replaceDocument(editor, shownText);
      return;
    }
    const decision = receiveContent(echoes.current, editor.state.doc.toString(), shownText);
    echoes.current = decision.memory;
    if (decision.replace) replaceDocument(editor, shownText);
  }, [reviewing, shownText]);

  const palette = sourcePalettes[scheme];
  const showFooter = reviewing || !!footerActions;
  return (
    <div data-testid="Source" style={{ display: "flex", flexDirection: "column", flex: 1, minHeight: "80vh", backgroundColor: palette.page }}>
      {reviewing && reviewSession.name !== undefined ? (
        <h2 data-testid="Source.ProposedName" style={{ margin: 0, padding: "12px 16px", fontSize: 20, color: palette.text, fontFamily: buttonFont }}>
          {reviewSession.name}
        </h2>
      ) : null}
      <div data-testid="Source.Editor" ref={host} style={{ flex: 1, display: "flex", flexDirection: "column", minHeight: 0 }} />
      {showFooter ? (
        <div
          data-testid="Source.Footer"
          style={{
            position: "sticky",
            bottom: 0,
            display: "flex",
            alignItems: "center",
            gap: 12,
            padding: "12px 16px",
            backgroundColor: palette.panel,
            borderTop: `1px solid ${palette.border}`,
          }}
        >
          {reviewing ? (
            <>
              <span style={{ flex: 1, fontFamily: buttonFont, fontSize: 14, fontWeight: 600, color: palette.text }}>{__("AI proposal")}</span>
              <FooterButton testID="Source.Button.Apply" primary scheme={scheme} onPress={onApply}>
                {__("Apply")}
              </FooterButton>
              <FooterButton testID="Source.Button.Discard" scheme={scheme} onPress={onDiscard}>
                {__("Discard")}
              </FooterButton>
            </>
          ) : null}
          {footerActions}
        </div>
      ) : null}
    </div>
  );
});

SourceEditor.displayName = "SourceEditor";

const buttonFont = "Inter, ui-sans-serif, system-ui, sans-serif";

interface FooterButtonProps {
  testID: string;
  primary?: boolean;
  scheme: Scheme;
  onPress?: () => void;
  children: ReactNode;
}

function FooterButton({ testID, primary = false, scheme, onPress, children }: FooterButtonProps) {
  return (
    <button
      type="button"
      data-testid={testID}
      onClick={onPress}
      style={{
        border: "none",
        cursor: "pointer",
        borderRadius: 10,
        padding: "8px 14px",
        fontFamily: buttonFont,
        fontSize: 14,
        fontWeight: 600,
        backgroundColor: primary ? "#2563eb" : "rgba(148, 163, 184, 0.16)",
        color: primary ? "#eff6ff" : sourcePalettes[scheme].secondaryButtonText,
      }}
    >
      {children}
    </button>
  );
}
