// Writing the whole text back to Markdown takes long in a long document, far longer than a frame. While the author
// types, the editor's own state is the text; it is written out once typing pauses, or at once when someone asks
// for it (a save, blur, a mode switch, leaving).
import {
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
import { $createParagraphNode, $getRoot, DecoratorNode, type LexicalEditor } from "lexical";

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

function writeOut(realm: Realm, editor: LexicalEditor): void {
  if (realm.getValue(markdownProcessingError$) !== null) return;
  let text = "";
  editor.getEditorState().read(() => {
    text = exportMarkdownFromLexical({
      root: $getRoot(),
      visitors: realm.getValue(exportVisitors$),
      jsxComponentDescriptors: realm.getValue(jsxComponentDescriptors$),
      toMarkdownExtensions: realm.getValue(toMarkdownExtensions$),
      toMarkdownOptions: realm.getValue(toMarkdownOptions$),
      jsxIsAvailable: realm.getValue(jsxIsAvailable$),
    });
  });
  realm.pub(markdown$, text.trim());
  realm.pub(initialMarkdownNormalize$, false);
}

/** Replaces the core's writer with one that waits for a pause; `onReady` gets the flush. */
export const deferredMarkdownPlugin = realmPlugin<{ onReady: (deferred: DeferredMarkdown) => void }>({
  init(realm, params) {
    let pending: LexicalEditor | null = null;
    let timer: ReturnType<typeof setTimeout> | null = null;
    const flush = () => {
      if (timer) clearTimeout(timer);
      timer = null;
      const editor = pending;
      pending = null;
      if (editor) writeOut(realm, editor);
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
