import { act, fireEvent, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { pickerInsertRequest } from "@/editor/rich/componentInsertion";
import { renderMdxEditor } from "../../../tests/support/editorView";

const STEPS = "<Steps>\n<Steps.Item>\nFirst step\n</Steps.Item>\n</Steps>";
const TABS = '<Tabs>\n<Tabs.Item label="Tent">\nPoles\n</Tabs.Item>\n</Tabs>';
const CALLOUT = '<Callout type="info">\nMind the step\n</Callout>';

/** The nested editor whose text starts with `text`, else (for null) the root text. */
const editableWith = (container: HTMLElement, text: string | null) =>
  text === null
    ? container.querySelector<HTMLElement>(".markdown-editor-content-area")
    : [...container.querySelectorAll<HTMLElement>('[contenteditable="true"]')].reverse().find((area) => area.textContent?.startsWith(text));

/** Puts the focus and the caret at the end of an editable area's text, as a click there would. */
function placeCaretIn(area: HTMLElement) {
  act(() => {
    area.focus();
    fireEvent.focus(area);
    const text = document.createTreeWalker(area, NodeFilter.SHOW_TEXT).nextNode();
    if (text) document.getSelection()?.collapse(text, text.textContent?.length ?? 0);
    document.dispatchEvent(new Event("selectionchange"));
  });
}

/**
 * Puts the caret in an area and presses the insert button until `asked` holds: a nested editor follows the focus
 * from the turn after it has mounted, which can come after its text is on the page.
 */
function pressInsertIn(container: HTMLElement, text: string | null, insertButton: () => HTMLElement, asked: () => void) {
  return vi.waitFor(
    () => {
      placeCaretIn(editableWith(container, text)!);
      act(() => fireEvent.click(insertButton()));
      asked();
    },
    { timeout: 10_000 },
  );
}

describe("the insert button inside a container's item", { timeout: 60_000 }, () => {
  it.each([
    { where: "a step", text: `${STEPS}\n\nAfter`, focus: "First step", parent: "Steps.Item" },
    { where: "a tab", text: `${TABS}\n\nAfter`, focus: "Poles", parent: "Tabs.Item" },
    { where: "a component's own content", text: `${CALLOUT}\n\nAfter`, focus: "Mind the step", parent: "Callout" },
    { where: "the top-level text", text: `${STEPS}\n\nAfter`, focus: null, parent: undefined },
  ])("in $where asks for the picker of $parent", async ({ text, focus, parent }) => {
    const onOpenMenu = vi.fn();
    const { container, getByTestId } = renderMdxEditor(text, { onOpenMenu });
    await waitFor(() => expect(editableWith(container, focus)).toBeTruthy());
    await pressInsertIn(container, focus, () => getByTestId("Editor.Toolbar.InsertComponent"), () =>
      expect(onOpenMenu).toHaveBeenLastCalledWith(parent ? { parentComponentName: parent } : {}),
    );
  });

  it("inserts the chosen component into the step it was asked from", async () => {
    const onOpenMenu = vi.fn();
    const { container, getByTestId, ref, onChange } = renderMdxEditor(`${STEPS}\n\nAfter`, { onOpenMenu });
    await waitFor(() => expect(editableWith(container, "First step")).toBeTruthy());
    await pressInsertIn(container, "First step", () => getByTestId("Editor.Toolbar.InsertComponent"), () =>
      expect(onOpenMenu).toHaveBeenLastCalledWith({ parentComponentName: "Steps.Item" }),
    );
    act(() => ref.current?.sendMessage(pickerInsertRequest("Input.Checkbox")));
    await waitFor(() => {
      ref.current!.flush();
      expect(onChange.mock.calls.at(-1)?.[0]).toMatch(/<Steps>\s*<Steps.Item>\s*(<Input.Checkbox \/>\s*First step|First step\s*<Input.Checkbox \/>)\s*<\/Steps.Item>\s*<\/Steps>\s*After$/);
    });
  });
});
