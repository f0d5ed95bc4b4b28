import { act, waitFor } from "@testing-library/react";
import { $createNodeSelection, $createParagraphNode, $createTextNode, $getRoot, $isElementNode, $setSelection, createEditor, type LexicalEditor } from "lexical";
import { describe, expect, it, vi } from "vitest";
import { renderMdxEditor } from "../../../tests/support/editorView";
import { blockSelectionUpdatesOnly } from "./quietImages";

describe("an image block's view of the editor", () => {
  it("hears only the updates with a block selected before or after", () => {
    const editor = createEditor({ onError: (error) => { throw error; } });
    editor.setRootElement(document.createElement("div"));
    editor.update(() => $getRoot().append($createParagraphNode().append($createTextNode("Text"))), { discrete: true });
    const heard = vi.fn();
    blockSelectionUpdatesOnly(editor).registerUpdateListener(heard);
    const paragraphKey = editor.getEditorState().read(() => $getRoot().getFirstChildOrThrow().getKey());
    const steps: Array<[string, (editor: LexicalEditor) => void, boolean]> = [
      ["the caret put in the text", (e) => e.update(() => { const block = $getRoot().getFirstChild(); if ($isElementNode(block)) block.selectEnd(); }, { discrete: true }), false],
      ["a block selected", (e) => e.update(() => { const selection = $createNodeSelection(); selection.add(paragraphKey); $setSelection(selection); }, { discrete: true }), true],
      ["the caret back in the text", (e) => e.update(() => { const block = $getRoot().getFirstChild(); if ($isElementNode(block)) block.selectEnd(); }, { discrete: true }), true],
      ["typing again", (e) => e.update(() => { const block = $getRoot().getFirstChild(); if ($isElementNode(block)) block.append($createTextNode("!")).selectEnd(); }, { discrete: true }), false],
    ];
    for (const [step, run, expected] of steps) {
      heard.mockClear();
      run(editor);
      expect({ step, heard: heard.mock.calls.length > 0 }).toEqual({ step, heard: expected });
    }
  });
});

describe("images in the rich editor's text", { timeout: 30_000 }, () => {
  it("are written back as they were when the text around them changes", async () => {
    const text = "Before\n\n![Harbour at dawn](https://example.com/harbour.png \"Dawn\")\n\nAfter";
    const { container, ref, onChange } = renderMdxEditor(text);
    await waitFor(() => expect(container.querySelector(".markdown-editor-content-area")?.textContent).toContain("After"));
    const root = (container.querySelector(".markdown-editor-content-area") as unknown as { __lexicalEditor: LexicalEditor }).__lexicalEditor;
    act(() =>
      root.update(
        () => {
          const block = $getRoot().getFirstChild();
          if ($isElementNode(block)) block.append($createTextNode(" the pier"));
        },
        { discrete: true },
      ),
    );
    act(() => ref.current!.flush());
    expect(onChange).toHaveBeenLastCalledWith('Before the pier\n\n![Harbour at dawn](https://example.com/harbour.png "Dawn")\n\nAfter');
  });
});
