import { EditorView } from "@codemirror/view";
import { act, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderShell, restoreWindow, setWindowWidth } from "@/app-shell/layout/testing/shellHarness";
import { DocForm } from "./DocForm";
import { useDocFormContext, type DocFormContextValue } from "./DocFormContext";
import { SourceContentEditor } from "./SourceContentEditor";

let context: DocFormContextValue | null = null;
function AssistantProbe() {
  context = useDocFormContext();
  return null;
}

const sourceText = () => EditorView.findFromDOM(screen.getByTestId("Source.Editor").querySelector(".cm-editor") as HTMLElement)!.state.doc.toString();
const field = (testID: string) => screen.getAllByTestId(testID).find((element) => element.matches("input, textarea")) as HTMLInputElement;

describe("DocForm proposal review", { timeout: 30_000 }, () => {
  beforeEach(() => setWindowWidth(1280));
  afterEach(() => {
    restoreWindow();
    context = null;
  });

  const open = () => renderShell(<DocForm doc={{ id: "d1", name: "Tides", content: "Before.", viewerCanEdit: true }} onSubmit={vi.fn(async () => ({ savedPages: [] }))} editors={{ source: SourceContentEditor }} assistant={<AssistantProbe />} />);

  it("opens no review for a proposal equal to the text and the name", () => {
    open();
    expect(context!.openReview({ text: "Before.", name: "Tides" })).toBe(false);
    expect(screen.queryByTestId("Source")).toBeNull();
  });

  it.each([
    ["Apply writes the proposal and its name", "Source.Button.Apply", "After.", "Tide guide"],
    ["Discard restores the text as it was", "Source.Button.Discard", "Before.", "Tides"],
  ])("%s; the source view shows it read-only and pages are locked meanwhile", async (_name, button, text, name) => {
    open();
    let opened = false;
    await act(async () => {
      opened = context!.openReview({ text: "After.", name: "Tide guide" });
    });
    expect(opened).toBe(true);
    expect(sourceText()).toBe("After.");
    expect(screen.getByTestId("Source.ProposedName").textContent).toBe("Tide guide");
    expect(screen.getByTestId("Source.Editor").querySelector(".cm-content")!.getAttribute("contenteditable")).toBe("false");
    expect(screen.getByTestId("DocForm.Pages.Locked").textContent).toBe("Apply or discard the AI proposal before changing pages.");
    await act(() => fireEvent.click(screen.getByTestId(button)));
    expect(screen.queryByTestId("Source")).toBeNull();
    expect([field("DocForm.Content").value, field("DocForm.Input.Name").value]).toEqual([text, name]);
    expect(context!.values.content).toBe(text);
  });
});

describe("a proposal's review when a save lands meanwhile", { timeout: 30_000 }, () => {
  beforeEach(() => setWindowWidth(1280));
  afterEach(() => {
    restoreWindow();
    context = null;
  });

  const doc = { id: "d1", name: "Tides", content: "Before.", viewerCanEdit: true, modified: "2026-01-01T10:00:00Z" };
  /** Opens a review while the save of the assistant's chat is on its way; its answer brings `landed` as the document. */
  const reviewWhileSaving = async (landed: string) => {
    let answer: (value: { savedPages: [] }) => void = () => undefined;
    const onSubmit = vi.fn(() => new Promise<{ savedPages: [] }>((resolve) => (answer = resolve)));
    const ui = (shown: typeof doc) => <DocForm doc={shown} onSubmit={onSubmit} editors={{ source: SourceContentEditor }} assistant={<AssistantProbe />} />;
    const view = renderShell(ui(doc));
    let saved: Promise<unknown> = Promise.resolve();
    await act(async () => {
      saved = context!.keepChat(null, [{ id: "m1", prompt: "Shorter, please." }]);
      context!.openReview({ text: "After.", name: "Tide guide" });
    });
    await act(async () => {
      answer({ savedPages: [] });
      await saved;
    });
    view.rerender(ui({ ...doc, content: landed, modified: "2026-01-01T10:05:00Z" }));
    expect(onSubmit).toHaveBeenCalledTimes(1);
  };
  const shownText = () => [field("DocForm.Content")?.value ?? null, !!screen.queryByTestId("Source.Button.Apply")];

  it.each([
    ["the same text: Apply writes the proposal", "Before.", "Source.Button.Apply", ["After.", "Tide guide"]],
    ["the same text: Discard keeps it", "Before.", "Source.Button.Discard", ["Before.", "Tides"]],
    ["a newer text: Discard keeps the newer text", "Changed on the tablet.", "Source.Button.Discard", ["Changed on the tablet.", "Tides"]],
  ])("%s and closes the review", async (_name, landed, button, expected) => {
    await reviewWhileSaving(landed);
    await act(() => fireEvent.click(screen.getByTestId(button)));
    expect(shownText()).toEqual([expected[0], false]);
    expect([context!.values.content, context!.values.name]).toEqual(expected);
  });

  it("a newer text: Apply says it cannot and writes nothing; the review stays until discarded", async () => {
    await reviewWhileSaving("Changed on the tablet.");
    await act(() => fireEvent.click(screen.getByTestId("Source.Button.Apply")));
    expect(await screen.findByText("The proposal cannot be applied")).toBeTruthy();
    expect(sourceText()).toBe("After.");
    expect(context!.values.content).toBe("Changed on the tablet.");
    await act(() => fireEvent.click(screen.getByText("OK")));
    await act(() => fireEvent.click(screen.getByTestId("Source.Button.Discard")));
    expect(shownText()).toEqual(["Changed on the tablet.", false]);
  });
});

describe("the source view's Pages/Assistant control", { timeout: 30_000 }, () => {
  beforeEach(() => setWindowWidth(1280));
  afterEach(() => {
    restoreWindow();
    context = null;
  });

  const control = () => ({ pages: !!screen.queryByTestId("Editor.Toolbar.Pages"), assistant: !!screen.queryByTestId("Editor.Toolbar.Assistant") });

  it("shows in the footer while the panel is closed and opens the panel on the view pressed", async () => {
    renderShell(<DocForm doc={{ id: "d1", name: "Tides", content: "Before.", viewerCanEdit: true }} initialMode="source" onSubmit={vi.fn(async () => ({ savedPages: [] }))} editors={{ source: SourceContentEditor }} assistant={<AssistantProbe />} />);
    expect(screen.queryByTestId("Source.Footer")).toBeNull();
    await act(() => fireEvent.click(screen.getByTestId("DocForm.TogglePanel")));
    expect(screen.getByTestId("Source.Footer").contains(screen.getByTestId("Editor.Toolbar.PanelControl"))).toBe(true);
    expect(control()).toEqual({ pages: true, assistant: true });
    expect(screen.getByTestId("Editor.Toolbar.Assistant").getAttribute("title")).toBe("Open Assistant");

    await act(() => fireEvent.click(screen.getByTestId("Editor.Toolbar.Assistant")));
    expect(context!.assistantActive).toBe(true);
    expect(control()).toEqual({ pages: false, assistant: false });

    await act(() => fireEvent.click(screen.getByTestId("DocForm.TogglePanel")));
    await act(() => fireEvent.click(screen.getByTestId("Editor.Toolbar.Pages")));
    expect(context!.assistantActive).toBe(false);
    expect(screen.getByTestId("DocForm.Pages.Add")).toBeTruthy();
    expect(control()).toEqual({ pages: false, assistant: false });
  });

  it("follows Apply and Discard while a proposal is reviewed", async () => {
    renderShell(<DocForm doc={{ id: "d1", name: "Tides", content: "Before.", viewerCanEdit: true }} onSubmit={vi.fn(async () => ({ savedPages: [] }))} editors={{ source: SourceContentEditor }} assistant={<AssistantProbe />} />);
    await act(() => fireEvent.click(screen.getByTestId("DocForm.TogglePanel")));
    await act(async () => {
      context!.openReview({ text: "After." });
    });
    const footer = [...screen.getByTestId("Source.Footer").querySelectorAll("[data-testid]")].map((element) => element.getAttribute("data-testid"));
    expect(footer).toEqual(["Source.Button.Apply", "Source.Button.Discard", "Editor.Toolbar.PanelControl", "Editor.Toolbar.Pages", "Editor.Toolbar.Assistant"]);
  });
});
