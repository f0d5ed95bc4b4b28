"use client";

// A rich-text field for one component property (a prompt, an explanation). It lives inside the editor and uses
// its nodes and visitors, so its text is read and written exactly as the document's.
import {
  exportLexicalTreeToMdast,
  exportVisitors$,
  importMdastTreeToLexical,
  importVisitors$,
  jsxComponentDescriptors$,
  jsxIsAvailable$,
  lexicalTheme$,
  useCellValues,
  useRealm,
  usedLexicalNodes$,
} from "@mdxeditor/editor";
import { LexicalComposer } from "@lexical/react/LexicalComposer";
import { useLexicalComposerContext } from "@lexical/react/LexicalComposerContext";
import { AutoFocusPlugin } from "@lexical/react/LexicalAutoFocusPlugin";
import { ContentEditable } from "@lexical/react/LexicalContentEditable";
import { LexicalErrorBoundary } from "@lexical/react/LexicalErrorBoundary";
import { HistoryPlugin } from "@lexical/react/LexicalHistoryPlugin";
import { OnChangePlugin } from "@lexical/react/LexicalOnChangePlugin";
import { RichTextPlugin } from "@lexical/react/LexicalRichTextPlugin";
import { $getRoot, type EditorState } from "lexical";
import { useEffect, useRef, useState } from "react";
import { collapseLineBreaks, expandLineBreaks } from "@/documents/mdx/lineBreaks";
import { parseMdxText, writeMdxText } from "@/documents/mdx/mdxText";
import { registerRichField } from "./richField";

export interface RichEditorProps {
  value: string;
  onChange: (text: string) => void;
  onFocus?: () => void;
  placeholder?: string;
  ariaLabel?: string;
  autoFocus?: boolean;
  contentClassName?: string;
  testID?: string;
}

export function RichEditor({ value, onChange, onFocus, placeholder, ariaLabel, autoFocus, contentClassName, testID = "DocForm.Input.Content" }: RichEditorProps) {
  const [nodes, importVisitors, exportVisitors, jsxComponentDescriptors, jsxIsAvailable, theme] = useCellValues(
    usedLexicalNodes$,
    importVisitors$,
    exportVisitors$,
    jsxComponentDescriptors$,
    jsxIsAvailable$,
    lexicalTheme$,
  );
  const lastReported = useRef(value);
  const [initialValue] = useState(value);

  const initialConfig = {
    namespace: "RichEditor",
    nodes,
    theme,
    onError: (error: Error) => {
      throw error;
    },
    editorState: () => {
      const tree = parseMdxText(expandLineBreaks(initialValue));
      if (tree.children.length === 0) tree.children.push({ type: "paragraph", children: [] });
      importMdastTreeToLexical({
        root: $getRoot(),
        mdastRoot: tree,
        visitors: importVisitors,
        jsxComponentDescriptors,
        directiveDescriptors: [],
        codeBlockEditorDescriptors: [],
      });
    },
  };

  const report = (state: EditorState) => {
    state.read(() => {
      const tree = exportLexicalTreeToMdast({ root: $getRoot(), visitors: exportVisitors, jsxComponentDescriptors, jsxIsAvailable, addImportStatements: false });
      const text = collapseLineBreaks(writeMdxText(tree));
      if (text === lastReported.current) return;
      lastReported.current = text;
      onChange(text);
    });
  };

  return (
    <div className="rich-editor">
      <LexicalComposer initialConfig={initialConfig}>
        <RichTextPlugin
          contentEditable={
            <ContentEditable
              className={contentClassName ? `rich-editor-content ${contentClassName}` : "rich-editor-content"}
              data-testid={testID}
              aria-label={ariaLabel}
              onFocus={onFocus}
            />
          }
          placeholder={placeholder ? <div className="rich-editor-placeholder">{placeholder}</div> : null}
          ErrorBoundary={LexicalErrorBoundary}
        />
        <HistoryPlugin />
        {/* A field that takes the focus as it appears (a new option) goes on after the text it was given. */}
        {autoFocus ? <AutoFocusPlugin defaultSelection="rootEnd" /> : null}
        <OnChangePlugin ignoreSelectionChange onChange={report} />
        <ToolbarTarget />
      </LexicalComposer>
    </div>
  );
}

/** While the field has the focus, the toolbar's format buttons work on it. */
function ToolbarTarget() {
  const [editor] = useLexicalComposerContext();
  const realm = useRealm();
  useEffect(() => registerRichField(realm, editor), [realm, editor]);
  return null;
}
