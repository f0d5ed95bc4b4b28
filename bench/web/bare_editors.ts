// The typing benchmark's baselines, bundled into one script that the benchmark runs in the program's own web view:
// a bare rich-text editor of the library the rich editor is built on, and a bare source view of the library the
// source view is built on, each holding the given text and nothing of the program's.
import { defaultKeymap, history, historyKeymap } from "@codemirror/commands";
import { markdown } from "@codemirror/lang-markdown";
import { EditorState } from "@codemirror/state";
import { EditorView, keymap } from "@codemirror/view";
import { LinkNode } from "@lexical/link";
import { ListItemNode, ListNode } from "@lexical/list";
import {
  $convertFromMarkdownString,
  BOLD_ITALIC_STAR,
  BOLD_STAR,
  CHECK_LIST,
  HEADING,
  INLINE_CODE,
  ITALIC_UNDERSCORE,
  LINK,
  ORDERED_LIST,
  QUOTE,
  STRIKETHROUGH,
  UNORDERED_LIST,
} from "@lexical/markdown";
import { registerHistory, createEmptyHistoryState } from "@lexical/history";
import { HeadingNode, QuoteNode, registerRichText } from "@lexical/rich-text";
import { createEditor } from "lexical";

// Code blocks, tables and math have no node of the bare library: they stay paragraphs of their text.
const TRANSFORMERS = [HEADING, QUOTE, UNORDERED_LIST, ORDERED_LIST, CHECK_LIST, BOLD_ITALIC_STAR, BOLD_STAR, ITALIC_UNDERSCORE, STRIKETHROUGH, INLINE_CODE, LINK];

/** A host element over the whole page, so that nothing of the page below shows or takes input. */
function host(testId: string): HTMLElement {
  const element = document.createElement("div");
  element.dataset.testid = testId;
  element.style.cssText = "position:fixed;inset:0;z-index:2147483647;background:#fff;overflow:auto;padding:24px 48px;font:16px/1.5 sans-serif";
  document.body.append(element);
  return element;
}

export function bareRichEditor(text: string): void {
  const root = host("Bare.Rich");
  const editable = document.createElement("div");
  editable.contentEditable = "true";
  editable.style.outline = "none";
  root.append(editable);
  const editor = createEditor({
    namespace: "bare",
    nodes: [HeadingNode, QuoteNode, ListNode, ListItemNode, LinkNode],
    onError: (error) => {
      throw error;
    },
  });
  editor.setRootElement(editable);
  registerRichText(editor);
  registerHistory(editor, createEmptyHistoryState(), 300);
  editor.update(() => $convertFromMarkdownString(text, TRANSFORMERS), { discrete: true });
}

export function bareSourceView(text: string): void {
  const root = host("Bare.Source");
  new EditorView({
    parent: root,
    state: EditorState.create({
      doc: text,
      extensions: [markdown(), EditorView.lineWrapping, history(), keymap.of([...defaultKeymap, ...historyKeymap])],
    }),
  });
}
