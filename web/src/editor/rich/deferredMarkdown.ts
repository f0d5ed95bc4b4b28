// Writing the whole text back to Markdown takes long in a long document, far longer than a frame. While the author
// types, the editor's own state is the text; it is written out once typing pauses, or at once when someone asks
// for it (a save, blur, a mode switch, leaving).
import {
  exportLexicalTreeToMdast,
  exportMarkdownFromLexical,
  exportVisitors$,
  initialMarkdownNormalize$,
  jsxComponentDescriptors$,
  jsxIsAvailable$,
  markdown$,
  markdownProcessingError$,
  muteChange$,
  realmPlugin,
  rootEditor$,
  rootEditorSubscriptions$,
  toMarkdownExtensions$,
  toMarkdownOptions$,
  type Realm,
} from "@mdxeditor/editor";
import { $createParagraphNode, $getRoot, $isElementNode, DecoratorNode, type LexicalEditor, type LexicalNode, type RootNode } from "lexical";
import type { Root, RootContent } from "mdast";
import { defaultHandlers, toMarkdown, type Options as ToMarkdownOptions } from "mdast-util-to-markdown";

/**
 * The pause in typing after which the text is written out by itself: long enough that the short hesitations of
 * someone typing do not each pay for writing out a long text.
 */
export const MARKDOWN_PAUSE_MS = 1000;

/**
 * Where the editor core keeps its own writer among the root editor's subscriptions (after its selection
 * subscription): it writes the whole text after every change, so it is replaced by the deferred one.
 */
const CORE_WRITER_INDEX = 1;

export interface DeferredMarkdown {
  /** Writes out a change not written yet, so that the editor's text and its Markdown agree. */
  flush(): void;
}

/**
 * Top-level kinds whose Markdown joins its neighbours' with one blank line whatever they are. Anything else (a
 * phrasing node at the top, an import the write-out adds) is written with the whole text.
 */
const BLOCK_TYPES = new Set([
  "paragraph",
  "heading",
  "thematicBreak",
  "blockquote",
  "list",
  "table",
  "html",
  "code",
  "definition",
  "footnoteDefinition",
  "math",
  "mdxJsxFlowElement",
  "mdxFlowExpression",
  "containerDirective",
  "leafDirective",
]);

interface WrittenRun {
  /** Every node of the run's blocks as it was written: Lexical gives a changed node a new instance. */
  nodes: LexicalNode[];
  /** The run's Markdown, or null when it must be written with the whole text. */
  text: string | null;
}

function subtree(node: LexicalNode, into: LexicalNode[]): LexicalNode[] {
  into.push(node);
  if ($isElementNode(node)) for (const child of node.getChildren()) subtree(child, into);
  return into;
}

const sameNodes = (a: readonly LexicalNode[], b: readonly LexicalNode[]) => a.length === b.length && a.every((node, i) => node === b[i]);

export type ExportOptions = Omit<Parameters<typeof exportMarkdownFromLexical>[0], "root">;

/**
 * Writes the text as the core's whole-text export does, reusing the Markdown of every run of top-level blocks that
 * did not change since the last write. Runs are single blocks, except that neighbouring lists go together (a list
 * right after another takes the other bullet). Call inside a read of the editor's state.
 */
export function createBlockWriter() {
  let written = new Map<string, WrittenRun>();

  function runText(root: RootNode, blocks: LexicalNode[], options: ExportOptions): string | null {
    // The core's tree export of a root holding only these blocks.
    const part = Object.create(root, { getChildren: { value: () => blocks } }) as RootNode;
    const tree: Root = exportLexicalTreeToMdast({ ...options, root: part });
    if (!tree.children.every((node: RootContent) => BLOCK_TYPES.has(node.type))) return null;
    let flow = "";
    // The root's own writing, without the line end the whole text gets after it.
    const capture: ToMarkdownOptions = {
      handlers: { root: (node, parent, state, info) => (flow = defaultHandlers.root(node as Root, parent, state, info)) },
    };
    toMarkdown(tree, { ...options.toMarkdownOptions, extensions: [...options.toMarkdownExtensions, capture] });
    return flow;
  }

  return function write(root: RootNode, options: ExportOptions): string {
    const runs: LexicalNode[][] = [];
    for (const block of root.getChildren()) {
      const last = runs.at(-1);
      if (last && block.getType() === "list" && last.at(-1)!.getType() === "list") last.push(block);
      else runs.push([block]);
    }
    const next = new Map<string, WrittenRun>();
    const texts: string[] = [];
    for (const blocks of runs) {
      const key = blocks.map((block) => block.getKey()).join(" ");
      const nodes = blocks.flatMap((block) => subtree(block, []));
      const before = written.get(key);
      const run = before && sameNodes(before.nodes, nodes) ? before : { nodes, text: runText(root, blocks, options) };
      next.set(key, run);
      if (run.text === null) {
        written = next;
        return exportMarkdownFromLexical({ ...options, root });
      }
      texts.push(run.text);
    }
    written = next;
    return texts.join("\n\n");
  };
}

/** What the core's export is given, as the editor's plugins set it. */
export function exportOptions(realm: Realm): ExportOptions {
  return {
    visitors: realm.getValue(exportVisitors$),
    jsxComponentDescriptors: realm.getValue(jsxComponentDescriptors$),
    toMarkdownExtensions: realm.getValue(toMarkdownExtensions$),
    toMarkdownOptions: realm.getValue(toMarkdownOptions$),
    jsxIsAvailable: realm.getValue(jsxIsAvailable$),
  };
}

function writeOut(realm: Realm, editor: LexicalEditor, write: ReturnType<typeof createBlockWriter>): void {
  if (realm.getValue(markdownProcessingError$) !== null) return;
  let text = "";
  editor.getEditorState().read(() => {
    text = write($getRoot(), exportOptions(realm));
  });
  realm.pub(markdown$, text.trim());
  realm.pub(initialMarkdownNormalize$, false);
}

/** Replaces the core's writer with one that waits for a pause; `onReady` gets the flush. */
export const deferredMarkdownPlugin = realmPlugin<{ onReady: (deferred: DeferredMarkdown) => void }>({
  init(realm, params) {
    let pending: LexicalEditor | null = null;
    const write = createBlockWriter();
    let timer: ReturnType<typeof setTimeout> | null = null;
    const flush = () => {
      if (timer) clearTimeout(timer);
      timer = null;
      const editor = pending;
      pending = null;
      if (editor) writeOut(realm, editor, write);
    };
    const subscriptions = realm.getValue(rootEditorSubscriptions$);
    const deferredWriter = (editor: LexicalEditor) => {
      const stop = editor.registerUpdateListener(({ dirtyElements, dirtyLeaves, editorState }) => {
        if (dirtyElements.size === 0 && dirtyLeaves.size === 0) return;
        // As the core does: a text never ends in a block component, so there is always a line to type after it.
        editorState.read(() => {
          if ($getRoot().getLastChild() instanceof DecoratorNode) editor.update(() => void $getRoot().append($createParagraphNode()), { discrete: true });
        });
        pending = editor;
        // A text being loaded, or the first one written, is told apart from the author's edits by flags that
        // hold only now.
        if (realm.getValue(muteChange$) || realm.getValue(initialMarkdownNormalize$)) return flush();
        if (timer) clearTimeout(timer);
        timer = setTimeout(flush, MARKDOWN_PAUSE_MS);
      });
      return () => {
        stop();
        if (timer) clearTimeout(timer);
        timer = null;
        pending = null;
      };
    };
    realm.pub(
      rootEditorSubscriptions$,
      subscriptions.map((subscription, index) => (index === CORE_WRITER_INDEX ? deferredWriter : subscription)),
    );
    params?.onReady({
      flush: () => {
        if (pending && pending === realm.getValue(rootEditor$)) flush();
      },
    });
  },
});
