// Parts the editor core exports without publishing their types; the deferred Markdown writer takes the core's
// writer's place with them.
import type { NodeRef } from "@mdxeditor/gurx";
import type { EditorSubscription, ExportMarkdownFromLexicalOptions } from "@mdxeditor/editor";

declare module "@mdxeditor/editor" {
  export const rootEditorSubscriptions$: NodeRef<EditorSubscription[]>;
  export const toMarkdownExtensions$: NodeRef<ExportMarkdownFromLexicalOptions["toMarkdownExtensions"]>;
  export const toMarkdownOptions$: NodeRef<ExportMarkdownFromLexicalOptions["toMarkdownOptions"]>;
  export function exportMarkdownFromLexical(options: ExportMarkdownFromLexicalOptions): string;
}
