import { act, fireEvent, waitFor } from "@testing-library/react";
import { UNDO_COMMAND } from "lexical";
import { describe, expect, it } from "vitest";
import { renderMdxEditor } from "../../../tests/support/editorView";

/** The editor over a text; answers the frames and the last text it reported. */
function renderEditor(value: string) {
  const view = renderMdxEditor(value);
  const { onChange } = view;
  const frames = () => [...view.container.querySelectorAll<HTMLElement>("[data-jsx-editor-frame]")];
  // The editor reports an edit once typing pauses; asking for it here takes it at once.
  const lastText = () => {
    view.ref.current?.flush();
    return onChange.mock.calls.at(-1)?.[0] as string | undefined;
  };
  const menuItem = async (frame: number, id: string, count = 2) => {
    await waitFor(() => expect(frames()).toHaveLength(count));
    act(() => fireEvent.click(frames()[frame].querySelector('[data-testid="JsxEditor.ActionMenu.Trigger"]')!));
    return frames()[frame].querySelector<HTMLButtonElement>(`[data-testid="${id}"]`);
  };
  return { ...view, frames, lastText, menuItem };
}

describe("a component frame's actions", { timeout: 60_000 }, () => {
  it("Add conditional logic writes a rule on the first field to refer to and opens the panel over it", async () => {
    const { menuItem, lastText, frames } = renderEditor('<Input.Checkbox name="coming" label="Coming" />\n\n<Input.Text name="dish" label="Dish" />');
    const item = await menuItem(1, "JsxEditor.ActionMenu.ConditionalLogic");
    expect([item?.textContent, item?.disabled]).toEqual(["Add conditional logic", false]);
    act(() => fireEvent.click(item!));
    await waitFor(() => expect(lastText()).toContain('<Input.Text name="dish" label="Dish" visibleWhen={{"coming":true}} />'));
    await waitFor(() => expect(frames()[1].querySelector('[data-testid="JsxEditor.ConditionalLogicView"]')).not.toBeNull());
    // Removing the only rule closes the panel again.
    act(() => fireEvent.click(frames()[1].querySelector('[data-testid="JsxEditor.ConditionRule.Remove.0"]')!));
    await waitFor(() => expect(lastText()).toContain('<Input.Text name="dish" label="Dish" />'));
    await waitFor(() => expect(frames()[1].querySelector('[data-testid="JsxEditor.ConditionalLogicView"]')).toBeNull());
  });

  it("a condition on a field without id or name gives that field a real id and points at it", async () => {
    const { menuItem, lastText } = renderEditor('<Input.Checkbox label="Coming" />\n\n<Input.Text name="dish" />');
    const item = await menuItem(1, "JsxEditor.ActionMenu.ConditionalLogic");
    act(() => fireEvent.click(item!));
    await waitFor(() => expect(lastText()).toMatch(/<Input\.Checkbox label="Coming" id="([0-9A-Z]{26})" \/>[\s\S]*<Input\.Text name="dish" visibleWhen=\{\{"\1":true\}\} \/>/));
  });

  it("the Required switch turns a conditional requirement into a plain one, and off again", async () => {
    const { menuItem, lastText, frames } = renderEditor('<Input.Checkbox name="coming" />\n\n<Input.Text name="dish" requiredWhen={{"coming":true}} />');
    const toggle = await menuItem(1, "JsxEditor.ActionMenu.Required.Toggle");
    expect(toggle?.getAttribute("aria-checked")).toBe("false");
    act(() => fireEvent.click(toggle!));
    await waitFor(() => expect(lastText()).toContain('<Input.Text name="dish" required="true" />'));
    // The switch stays in its open menu and shows the new state.
    await waitFor(() => expect(frames()[1].querySelector('[data-testid="JsxEditor.ActionMenu.Required.Toggle"]')?.getAttribute("aria-checked")).toBe("true"));
    act(() => fireEvent.click(frames()[1].querySelector('[data-testid="JsxEditor.ActionMenu.Required.Toggle"]')!));
    await waitFor(() => expect(lastText()).toContain('<Input.Text name="dish" />'));
  });

  it("a field with nothing to refer to offers no conditional logic", async () => {
    const { menuItem } = renderEditor('Just text\n\n<Input.Text name="dish" />');
    expect((await menuItem(0, "JsxEditor.ActionMenu.ConditionalLogic", 1))?.disabled).toBe(true);
  });
});

const STEPS = '<Steps>\n<Steps.Item label="Go on">\nFirst step\n</Steps.Item>\n\n<Steps.Item>\nSecond step\n</Steps.Item>\n</Steps>';

/** The root text editor's own Lexical editor, to undo as the keyboard would. */
const rootEditorOf = (container: HTMLElement) => (container.querySelector('[contenteditable="true"]') as unknown as { __lexicalEditor: { dispatchCommand(command: unknown, payload: unknown): boolean } }).__lexicalEditor;

describe("the items of a container frame", { timeout: 60_000 }, () => {
  it("lists each step with its header and label, and moves it as one undo step", async () => {
    const { container, lastText, getByTestId } = renderEditor(`${STEPS}\n\nAfter`);
    await waitFor(() => expect(getByTestId("JsxEditor.StepsChildMeta.1").textContent).toBe("Item"));
    await waitFor(() => expect(getByTestId("JsxEditor.StepsChildLabel.0").querySelector("input")?.value).toBe("Go on"));
    act(() => fireEvent.click(getByTestId("JsxEditor.ChildActionMenu.Trigger.0")));
    expect((getByTestId("JsxEditor.ChildActionMenu.MoveUp.0") as HTMLButtonElement).disabled).toBe(true);
    act(() => fireEvent.click(getByTestId("JsxEditor.ChildActionMenu.MoveDown.0")));
    await waitFor(() => expect(lastText()).toMatch(/<Steps>\s*<Steps.Item>\s*Second step\s*<\/Steps.Item>\s*<Steps.Item label="Go on">\s*First step\s*<\/Steps.Item>\s*<\/Steps>/));
    // One undo returns both steps to their places.
    act(() => void rootEditorOf(container).dispatchCommand(UNDO_COMMAND, undefined));
    await waitFor(() => expect(lastText()).toMatch(/<Steps.Item label="Go on">\s*First step\s*<\/Steps.Item>\s*<Steps.Item>\s*Second step/));
  });

  it("renames, deletes and, once a row had the focus, adds a step", async () => {
    const { lastText, getByTestId, queryByTestId } = renderEditor(STEPS);
    await waitFor(() => expect(queryByTestId("JsxEditor.StepsChildLabel.1")?.querySelector("input")).toBeTruthy());
    expect(queryByTestId("JsxEditor.AddChild")).toBeNull();
    const label = getByTestId("JsxEditor.StepsChildLabel.1").querySelector("input")!;
    act(() => fireEvent.focus(label));
    act(() => fireEvent.change(label, { target: { value: "Finish" } }));
    await waitFor(() => expect(lastText()).toMatch(/<Steps.Item label="Finish">\s*Second step/));
    act(() => fireEvent.click(getByTestId("JsxEditor.ChildActionMenu.Trigger.0")));
    act(() => fireEvent.click(getByTestId("JsxEditor.ChildActionMenu.Delete.0")));
    await waitFor(() => expect(lastText()).not.toContain("First step"));
    act(() => fireEvent.click(getByTestId("JsxEditor.AddChild")));
    await waitFor(() => expect(lastText()).toMatch(/<Steps.Item label="Finish">\s*Second step\s*<\/Steps.Item>\s*<Steps.Item \/>\s*<\/Steps>/));
    await waitFor(() => expect(queryByTestId("JsxEditor.StepsChildMeta.1")).not.toBeNull());
  });

  it("gives an empty container its first item when it opens", async () => {
    const { lastText } = renderEditor("<Steps />\n\nAfter");
    await waitFor(() => expect(lastText()).toMatch(/<Steps>\s*<Steps.Item \/>\s*<\/Steps>/));
  });
});
