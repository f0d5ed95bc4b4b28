import { NESTED_EDITOR_UPDATED_COMMAND } from "@mdxeditor/editor";
import { act, waitFor } from "@testing-library/react";
import { $createTextNode, $getNodeByKey, $getRoot, $isElementNode, REDO_COMMAND, UNDO_COMMAND, type LexicalEditor, type LexicalNode } from "lexical";
import type { MdxJsxFlowElement } from "mdast-util-mdx";
import { describe, expect, it } from "vitest";
import { renderMdxEditor } from "../../../tests/support/editorView";

const lexicalOf = (element: Element) => (element as unknown as { __lexicalEditor: LexicalEditor }).__lexicalEditor;

/** The editor over a text with one container; answers its first item's editor and the text last reported. */
async function renderContainer(value: string) {
  const view = renderMdxEditor(value);
  const itemArea = () => view.container.querySelector<HTMLElement>('[data-item-content] [contenteditable="true"]');
  await waitFor(() => expect(itemArea()).toBeTruthy());
  const root = lexicalOf(view.container.querySelector(".markdown-editor-content-area")!);
  // The editor reports an edit once typing pauses; asking for it here takes it at once.
  const lastText = () => {
    view.ref.current?.flush();
    return (view.onChange.mock.calls.at(-1)?.[0] as string | undefined)?.replace(/\s+/g, " ");
  };
  /** Presses undo (or redo) until the reported text holds `until`; the library may spend one press on no change. */
  const historyUntil = async (command: typeof UNDO_COMMAND, until: string) => {
    for (let press = 0; press < 3 && !lastText()?.includes(until); press++) {
      act(() => void root.dispatchCommand(command, undefined));
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    expect(lastText()).toContain(until);
  };
  return { ...view, root, itemArea, lastText, historyUntil };
}

describe("a container item's editor and the stored text after undo and redo", { timeout: 60_000 }, () => {
  it("an undo of words typed into a step takes them out of the stored text too, and a redo brings them back to both", async () => {
    const { itemArea, lastText, historyUntil } = await renderContainer("<Steps>\n<Steps.Item>\nFirst step\n</Steps.Item>\n</Steps>\n\nAfter");
    const item = lexicalOf(itemArea()!);
    // Typing, then leaving the step: the step's editor hands its text to the document.
    act(() => {
      item.update(() => ($getRoot().getFirstChild() as unknown as { append(node: LexicalNode): void }).append($createTextNode(" and more")), { discrete: true });
      item.dispatchCommand(NESTED_EDITOR_UPDATED_COMMAND, undefined);
    });
    await waitFor(() => expect(lastText()).toContain("First step and more"));

    await historyUntil(UNDO_COMMAND, "<Steps.Item> First step </Steps.Item>");
    expect(itemArea()?.textContent).toBe("First step");
    await historyUntil(REDO_COMMAND, "<Steps.Item> First step and more </Steps.Item>");
    expect(itemArea()?.textContent).toBe("First step and more");
  });

  it("an undo of the text around a tab shows the tab's earlier words in its editor at once", async () => {
    const { root, itemArea, lastText, historyUntil } = await renderContainer('<Tabs>\n<Tabs.Item label="Tent">\nPoles\n</Tabs.Item>\n</Tabs>\n\nAfter');
    // A change of the tab's words made by the text around it, as one step of the rich text.
    act(() =>
      root.update(
        () => {
          const tabs = $getRoot().getChildren().find((node) => !$isElementNode(node)) as unknown as { getKey(): string };
          const node = $getNodeByKey(tabs.getKey()) as unknown as { getMdastNode(): MdxJsxFlowElement; setMdastNode(next: MdxJsxFlowElement): void };
          const element = node.getMdastNode();
          const [tab] = element.children as MdxJsxFlowElement[];
          node.setMdastNode({ ...element, children: [{ ...tab, children: [{ type: "paragraph", children: [{ type: "text", value: "Pegs" }] }] }] });
        },
        { discrete: true, tag: "history-push" },
      ),
    );
    await waitFor(() => expect(lastText()).toContain('<Tabs.Item label="Tent"> Pegs </Tabs.Item>'));
    await waitFor(() => expect(itemArea()?.textContent).toBe("Pegs"));

    await historyUntil(UNDO_COMMAND, '<Tabs.Item label="Tent"> Poles </Tabs.Item>');
    await waitFor(() => expect(itemArea()?.textContent).toBe("Poles"));
  });
});
