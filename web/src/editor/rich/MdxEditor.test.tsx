import { MockedProvider } from "@apollo/client/testing";
import { act, fireEvent, render, waitFor } from "@testing-library/react";
import { $createTextNode, $getRoot, $isElementNode, type LexicalEditor } from "lexical";
import { createRef } from "react";
import { describe, expect, it, vi } from "vitest";
import { renderMdxEditor } from "../../../tests/support/editorView";
import type { MdxEditorHandle } from "./editorMessages";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { MARKDOWN_PAUSE_MS } from "./deferredMarkdown";
import { MdxEditor } from "./MdxEditor";

const areaText = (container: HTMLElement) => container.querySelector(".markdown-editor-content-area")?.textContent ?? "";

function renderEditor(value: string, onChange = vi.fn()) {
  const ref = createRef<MdxEditorHandle>();
  // The editor follows the kit's theme, so it is drawn inside the kit as in the program.
  const view = render(
    <NextTamaguiProvider>
      <MockedProvider>
        <MdxEditor ref={ref} value={value} onChange={onChange} />
      </MockedProvider>
    </NextTamaguiProvider>,
  );
  const rerender = (next: string) =>
    view.rerender(
      <NextTamaguiProvider>
        <MockedProvider>
          <MdxEditor ref={ref} value={next} onChange={onChange} />
        </MockedProvider>
      </NextTamaguiProvider>,
    );
  return { ...view, ref, rerender, onChange };
}

describe("the rich editor and its host's value", () => {
  it("holds a change from outside while it has focus and shows it when focus leaves", async () => {
    const { container, rerender } = renderEditor("First text");
    await waitFor(() => expect(areaText(container)).toBe("First text"));
    const area = container.querySelector<HTMLElement>(".markdown-editor-content-area")!;
    act(() => area.focus());
    expect(container.contains(document.activeElement)).toBe(true);
    rerender("Changed elsewhere");
    expect(areaText(container)).toBe("First text");
    act(() => {
      area.blur();
      fireEvent.blur(area, { relatedTarget: null });
    });
    await waitFor(() => expect(areaText(container)).toBe("Changed elsewhere"));
  });

  it("replaces its text on request and reports the new text; ignores messages it does not know", async () => {
    const { container, ref, onChange } = renderEditor("Old");
    await waitFor(() => expect(ref.current).not.toBeNull());
    act(() => ref.current!.sendMessage({ type: "replaceContent", content: "New **text**" }));
    await waitFor(() => expect(areaText(container)).toBe("New text"));
    expect(onChange).toHaveBeenCalledWith("New **text**");
    onChange.mockClear();
    act(() => {
      ref.current!.sendMessage("replaceContent");
      ref.current!.sendMessage({ type: "updateComponent" });
      ref.current!.sendMessage({ type: "insertMath", latex: "   " });
    });
    expect(areaText(container)).toBe("New text");
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe("the rich editor's reports while the author types", () => {
  it("reports an edit once typing pauses, or at once when its host asks, and each text once", async () => {
    const { container, ref, onChange } = renderEditor("First");
    await waitFor(() => expect(areaText(container)).toBe("First"));
    const root = (container.querySelector(".markdown-editor-content-area") as unknown as { __lexicalEditor: LexicalEditor }).__lexicalEditor;
    const typeText = (text: string) =>
      act(() =>
        root.update(
          () => {
            const block = $getRoot().getFirstChild();
            if ($isElementNode(block)) block.append($createTextNode(text));
          },
          { discrete: true },
        ),
      );
    for (const letter of " two") typeText(letter);
    expect(onChange).not.toHaveBeenCalled();
    act(() => ref.current!.flush());
    expect(onChange.mock.calls).toEqual([["First two"]]);
    act(() => ref.current!.flush());
    typeText("!");
    expect(onChange).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(onChange).toHaveBeenLastCalledWith("First two!"), { timeout: MARKDOWN_PAUSE_MS * 3 });
    expect(onChange).toHaveBeenCalledTimes(2);
  });
});

describe("the rich editor's toolbar", () => {
  it("ends with the Pages/Assistant control while the side panel is closed, and hides it once the panel opens", async () => {
    const onTogglePages = vi.fn();
    const onOpenAssistant = vi.fn();
    const editor = (isPagesOpen: boolean) => (
      <NextTamaguiProvider>
        <MockedProvider>
          <MdxEditor value="Text" onChange={vi.fn()} panelControl={{ isPagesOpen, isAssistantCollapsed: true, onTogglePages, onOpenAssistant }} />
        </MockedProvider>
      </NextTamaguiProvider>
    );
    const view = render(editor(false));
    const toolbar = await waitFor(() => view.getByTestId("toolbar"));
    expect(toolbar.lastElementChild!.getAttribute("data-testid")).toBe("Editor.Toolbar.PanelControl");
    fireEvent.click(view.getByTestId("Editor.Toolbar.Assistant"));
    fireEvent.click(view.getByTestId("Editor.Toolbar.Pages"));
    expect([onOpenAssistant.mock.calls.length, onTogglePages.mock.calls.length]).toEqual([1, 1]);
    view.rerender(editor(true));
    await waitFor(() => expect(view.queryByTestId("Editor.Toolbar.PanelControl")).toBeNull());
  });
});

describe("the toolbar over a focused property field", { timeout: 60_000 }, () => {
  const toolbarTitles = (toolbar: HTMLElement) => [...toolbar.querySelectorAll("button")].map((button) => button.title);

  it("shows the field's arrangement, formats the field's text, and inserts components into the text around it", async () => {
    const { container, getByTestId, ref, onChange } = renderMdxEditor('Intro\n\n<Question.Open prompt="Your name" />');
    const prompt = await waitFor(() => getByTestId("QuestionForm.Input.Prompt"));
    expect(toolbarTitles(getByTestId("toolbar"))).toContain("Format");

    act(() => prompt.focus());
    await waitFor(() => expect(toolbarTitles(getByTestId("toolbar"))).toContain("Bold"));
    const titles = toolbarTitles(getByTestId("toolbar"));
    expect(titles.slice(0, 2)).toEqual(["Insert Component", "Bold"]);
    expect(titles).not.toContain("Format");
    expect(titles.some((title) => title.startsWith("Undo"))).toBe(false);

    const field = (prompt as HTMLElement & { __lexicalEditor: LexicalEditor }).__lexicalEditor;
    act(() =>
      field.update(() => {
        const [text] = $getRoot().getAllTextNodes();
        text.select(0, text.getTextContentSize());
      }),
    );
    act(() => fireEvent.click(getByTestId("toolbar").querySelector('button[title="Bold"]')!));
    await waitFor(() => {
      ref.current!.flush();
      expect(onChange).toHaveBeenLastCalledWith('Intro\n\n<Question.Open prompt="**Your name**" />');
    });
    await waitFor(() => expect(getByTestId("toolbar").querySelector('button[title="Remove bold"]')?.getAttribute("aria-pressed")).toBe("true"));

    act(() => ref.current!.sendMessage({ type: "updateComponent", componentName: "Question.Open", props: { prompt: "Age" } }));
    await waitFor(() => {
      ref.current!.flush();
      expect(onChange.mock.calls.at(-1)?.[0]).toMatch(/^Intro\n\n<Question\.Open prompt="\*\*Your name\*\*" \/>\n\n<Question\.Open prompt="Age" \/>/);
    });

    act(() => container.querySelector<HTMLElement>(".markdown-editor-content-area")!.focus());
    await waitFor(() => expect(toolbarTitles(getByTestId("toolbar"))).toContain("Format"));
  });
});

describe("the insert menu", () => {
  it("closes on a press outside the toolbar and the menu, and stays open on a press inside them", async () => {
    const onOpenMenu = vi.fn();
    const menu = (
      <div data-testid="Editor.InsertComponent.Menu">
        <button type="button">Poll</button>
      </div>
    );
    const { container, getByTestId, getByText } = renderMdxEditor("Some text", { onOpenMenu, insertComponentMenuContent: menu });
    await waitFor(() => expect(areaText(container)).toBe("Some text"));
    fireEvent.pointerDown(getByText("Poll"));
    fireEvent.pointerDown(getByTestId("Editor.Toolbar.InsertComponent"));
    expect(onOpenMenu).not.toHaveBeenCalled();
    fireEvent.pointerDown(container.querySelector(".markdown-editor-content-area")!);
    expect(onOpenMenu).toHaveBeenCalledExactlyOnceWith({ requestEditorKeyboard: true });
    fireEvent.pointerDown(document.body);
    expect(onOpenMenu).toHaveBeenCalledTimes(2);
    // Open, the menu takes no ArrowDown as a request to open it again.
    fireEvent.keyDown(getByTestId("Editor.Toolbar.InsertComponent"), { key: "ArrowDown" });
    expect(onOpenMenu).toHaveBeenCalledTimes(2);
  });

  it("opens from the keyboard: ArrowDown on the closed insert button asks for the menu", async () => {
    const onOpenMenu = vi.fn();
    const { getByTestId } = renderMdxEditor("Some text", { onOpenMenu });
    fireEvent.keyDown(await waitFor(() => getByTestId("Editor.Toolbar.InsertComponent")), { key: "ArrowDown" });
    expect(onOpenMenu).toHaveBeenCalledExactlyOnceWith({});
  });
});
