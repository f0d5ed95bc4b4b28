// The undo history the rich text and its nested editors share. The library records the present as the state of
// whichever editor changed last, so a step a frame writes into its holding editor right after the author typed in
// a nested one would undo only the nested editor's text. A frame first makes the holding editor's state the
// present, so undoing its step returns to the text before it.
import * as editorLibrary from "@mdxeditor/editor";
import type { EditorState, LexicalEditor } from "lexical";

interface SharedHistory {
  current: { editor: LexicalEditor; editorState: EditorState } | null;
}

// The library keeps this cell out of its published types, though the editors read their history from it.
const historyState$ = (editorLibrary as unknown as { historyState$: Parameters<typeof editorLibrary.useCellValue>[0] }).historyState$;

export const useSharedHistory = (): SharedHistory => editorLibrary.useCellValue(historyState$) as SharedHistory;

/** Makes `editor`'s state the history's present, unless it already is. */
export function anchorHistoryAt(history: SharedHistory, editor: LexicalEditor): void {
  if (history.current?.editor === editor) return;
  history.current = { editor, editorState: editor.getEditorState() };
}
