// A component's rich property field (a prompt, an explanation) is an editor of its own. While it has the focus the
// toolbar works on it: it becomes the editor library's active editor, so the format buttons, their active states and
// the colours act on the field, and the toolbar shows the field's arrangement. Components are still inserted into
// the text around the field, never into it.
import { Cell, activeEditor$, rootEditor$, type Realm } from "@mdxeditor/editor";
import { BLUR_COMMAND, COMMAND_PRIORITY_LOW, FOCUS_COMMAND, SELECTION_CHANGE_COMMAND, mergeRegister, type LexicalEditor } from "lexical";

export interface RichFieldState {
  /** The field's own editor. */
  editor: LexicalEditor;
  focused: boolean;
  /** The editor of the text that was active before the field took over: the root or a frame's nested editor. */
  mainEditor: LexicalEditor | null;
}

/** The rich property field the toolbar last worked on, or none. */
export const richField$ = Cell<RichFieldState | null>(null);

/** Whether the toolbar works on a focused rich property field: the field has the focus and is the active editor. */
export function isRichFieldActive(field: RichFieldState | null, activeEditor: LexicalEditor | null): boolean {
  return Boolean(field?.focused && field.editor === activeEditor);
}

/** The editor of the text itself: the active editor, or the one that was active before a property field took over. */
function mainEditorOf(realm: Realm): LexicalEditor | null {
  const active = realm.getValue(activeEditor$);
  const field = realm.getValue(richField$);
  if (field && field.editor === active) return field.mainEditor;
  return active ?? realm.getValue(rootEditor$);
}

/** Hands the editing back to the text around the fields, so what comes next lands there. */
export function returnToMainEditor(realm: Realm): void {
  const field = realm.getValue(richField$);
  if (field && realm.getValue(activeEditor$) === field.editor) realm.pub(activeEditor$, field.mainEditor);
}

/** Makes the field's editor the toolbar's target while it has the focus; gives the text back when it goes away. */
export function registerRichField(realm: Realm, editor: LexicalEditor): () => void {
  const take = () => {
    const field = realm.getValue(richField$);
    if (field?.editor === editor && field.focused && realm.getValue(activeEditor$) === editor) return false;
    const mainEditor = mainEditorOf(realm);
    realm.pubIn({ [richField$]: { editor, focused: true, mainEditor }, [activeEditor$]: editor });
    return false;
  };
  const hasFocus = () => Boolean(editor.getRootElement()?.contains(document.activeElement));
  const leave = () => {
    const field = realm.getValue(richField$);
    if (field?.editor === editor && field.focused) realm.pub(richField$, { ...field, focused: false });
    return false;
  };
  return mergeRegister(
    editor.registerCommand(FOCUS_COMMAND, take, COMMAND_PRIORITY_LOW),
    editor.registerCommand(SELECTION_CHANGE_COMMAND, () => (hasFocus() ? take() : false), COMMAND_PRIORITY_LOW),
    editor.registerCommand(BLUR_COMMAND, leave, COMMAND_PRIORITY_LOW),
    () => {
      if (realm.getValue(richField$)?.editor !== editor) return;
      returnToMainEditor(realm);
      realm.pub(richField$, null);
    },
  );
}
