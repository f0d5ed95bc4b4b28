import { MockedProvider } from "@apollo/client/testing";
import { $isCodeBlockNode, $isTableNode, MDXEditor, exportMarkdownFromLexical, type Realm } from "@mdxeditor/editor";
import { render, waitFor } from "@testing-library/react";
import { $createLineBreakNode, $createParagraphNode, $createTextNode, $getRoot, $isElementNode, UNDO_COMMAND, type ElementNode, type LexicalEditor, type LexicalNode } from "lexical";
import type { PhrasingContent } from "mdast";
import type { MdxJsxFlowElement } from "mdast-util-mdx";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { createBlockWriter, exportOptions } from "./deferredMarkdown";
import { editorPlugins } from "./editorPlugins";

const TEXT = [
  "# Title",
  "First paragraph with **bold**, ==marked== words and $x^2$.",
  "- one\n- two",
  "Between the lists.",
  "- [ ] task\n- [x] done\n  - nested",
  "1. first\n2. second",
  "```ts\nconst a = 1;\n```",
  "| A | B |\n| --- | --- |\n| 1 | 2 |",
  "> A quote.",
  "$$\nx + 1\n$$",
  '<Question.Open prompt="Your name" />',
  "Last words.",
].join("\n\n");

const blocks = () => $getRoot().getChildren();
const blockWith = (text: string) => blocks().find((block) => block.getTextContent().includes(text))!;
const appendText = (block: LexicalNode, text: string) => {
  let last: LexicalNode = block;
  while ($isElementNode(last) && last.getLastChild()) last = last.getLastChild()!;
  if ($isElementNode(last)) last.append($createTextNode(text));
  else last.getParentOrThrow().append($createTextNode(text));
};

interface JsxNode extends LexicalNode {
  getMdastNode(): MdxJsxFlowElement;
  setMdastNode(node: MdxJsxFlowElement): void;
}

interface TableCells {
  updateCellContents(column: number, row: number, children: PhrasingContent[]): void;
}

// Edits of every kind of block, one after another on the same text; after each, the shown text must be in it.
const EDITS: ReadonlyArray<[edit: string, apply: (editor: LexicalEditor) => void, shows: string]> = [
  ["a letter typed in a paragraph", () => appendText(blockWith("First paragraph"), "!"), "and $x^2$.!"],
  ["a heading's text", () => appendText(blocks()[0], " two"), "# Title two"],
  ["the paragraph between two lists goes, so the lists meet", () => blockWith("Between the lists").remove(), "* two\n\n- [ ] task"],
  ["an item of the first list", () => appendText(blockWith("one"), " and more"), "two and more"],
  [
    "a list becomes a paragraph between the lists",
    () => blockWith("task").replace($createParagraphNode().append($createTextNode("Now plain."))),
    "* two and more\n\nNow plain.\n\n1. first",
  ],
  [
    "a code block's code",
    () => {
      const code = blocks().find($isCodeBlockNode)!;
      code.setCode("const b = 2;");
    },
    "```ts\nconst b = 2;\n```",
  ],
  [
    "a table cell",
    () => {
      const table = blocks().find($isTableNode) as unknown as TableCells;
      table.updateCellContents(1, 1, [{ type: "text", value: "9" }]);
    },
    "| 1 | 9 |",
  ],
  [
    "a component's property",
    () => {
      const component = blocks().find((block) => block.getType() === "jsx") as JsxNode;
      const element = component.getMdastNode();
      component.setMdastNode({ ...element, attributes: [{ type: "mdxJsxAttribute", name: "prompt", value: "Your age" }] });
    },
    '<Question.Open prompt="Your age" />',
  ],
  [
    "a line break inside a quote",
    () => (blockWith("A quote") as ElementNode).getFirstChild<ElementNode>()!.append($createLineBreakNode(), $createTextNode("More.")),
    "More.",
  ],
  ["a new paragraph at the end", () => $getRoot().append($createParagraphNode().append($createTextNode("The end."))), "Last words.\n\nThe end."],
  ["a paragraph's words with a blank line inside", () => appendText(blockWith("The end"), "\n\nSplit."), "The end.\n\nSplit."],
];

describe("writing out the rich editor's text block by block", { timeout: 60_000 }, () => {
  it("writes, after edits of every kind of block, an undo and a new text, exactly what the whole export writes", async () => {
    let realm: Realm | null = null;
    const plugins = editorPlugins({
      focused: false,
      sendMessage: () => {},
      insertMenu: null,
      onInsertComponent: () => {},
      uploadWith: { current: (() => Promise.reject(new Error("no uploads"))) as never },
      onRealm: (value) => (realm = value),
      onDeferredMarkdown: () => {},
    });
    const { container } = render(
      <NextTamaguiProvider>
        <MockedProvider>
          <MDXEditor markdown={TEXT} plugins={plugins} contentEditableClassName="area" />
        </MockedProvider>
      </NextTamaguiProvider>,
    );
    await waitFor(() => expect(container.querySelector(".area")?.textContent).toContain("Last words."));
    const editor = (container.querySelector(".area") as unknown as { __lexicalEditor: LexicalEditor }).__lexicalEditor;
    const write = createBlockWriter();
    const written = () => {
      const options = exportOptions(realm!);
      return editor.getEditorState().read(() => ({ blockwise: write($getRoot(), options).trim(), whole: exportMarkdownFromLexical({ ...options, root: $getRoot() }).trim() }));
    };

    expect(written().blockwise).toBe(written().whole);
    for (const [edit, apply, shows] of EDITS) {
      editor.update(() => apply(editor), { discrete: true });
      const { blockwise, whole } = written();
      expect({ edit, text: blockwise }).toEqual({ edit, text: whole });
      expect({ edit, shown: whole.includes(shows) }).toEqual({ edit, shown: true });
    }

    const before = written().whole;
    editor.dispatchCommand(UNDO_COMMAND, undefined);
    await waitFor(() => expect(written().whole).not.toBe(before));
    expect(written().blockwise).toBe(written().whole);

    editor.update(
      () => {
        $getRoot().clear();
        $getRoot().append($createParagraphNode().append($createTextNode("Another text.")));
      },
      { discrete: true },
    );
    expect(written()).toEqual({ blockwise: "Another text.", whole: "Another text." });
  });
});
