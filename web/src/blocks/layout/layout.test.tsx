import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PROGRESS_COMPONENT_ID, type ProgressInteraction } from "@/documents/progress/docRuntimeRecord";
import { recordingPersistence, renderDocument } from "../../../tests/support/documentView";
import { columnCount, rowItemWidth } from "./layoutItems";

const progressOf = (components: Record<string, unknown>): ProgressInteraction => ({
  id: "progress-1",
  componentId: PROGRESS_COMPONENT_ID,
  content: { kind: "docRuntime", version: 1, updatedAt: "2026-01-01T00:00:00.000Z", drafts: {}, components, navigation: {} },
});

const text = (testId: string) => screen.getByTestId(testId).textContent;
const isDisabled = (testId: string) => screen.getByTestId(testId).getAttribute("aria-disabled") === "true" || (screen.getByTestId(testId) as HTMLButtonElement).disabled;

const TABS = `<Tabs id="kit">
<Tabs.Item label="Tent">
Pitch it on flat ground.
</Tabs.Item>
<Tabs.Item label="Stove" value="stove">
Gas lasts three days.
</Tabs.Item>
</Tabs>`;

afterEach(() => vi.useRealTimers());

describe("columns", () => {
  it.each([
    [3, 3],
    [2.6, 3],
    ["3", 3],
    ["7", 4],
    [9, 4],
    [0, 2],
    [-1, 2],
    ["x", 2],
    ["2.5", 2],
    [undefined, 2],
  ])("columns=%j lays out %i per line", (columns, count) => {
    expect(columnCount(columns)).toBe(count);
  });

  it("places each item with the width of its column count", () => {
    renderDocument('<Columns columns="7">\n<Columns.Item>\nOne\n</Columns.Item>\n<Columns.Item>\nTwo\n</Columns.Item>\n</Columns>');
    const first = screen.getByTestId("Columns.Item:0");
    expect(getComputedStyle(first).maxWidth).toBe("23%");
    expect([text("Columns.Item:0"), text("Columns.Item:1")]).toEqual(["One", "Two"]);
  });

  it.each([
    [undefined, undefined, 1280, 320],
    [undefined, undefined, 300, 220],
    [undefined, undefined, 400, 280],
    [undefined, 250, 1280, 250],
    [200, 250, 1280, 200],
    [100, undefined, 1280, 180],
    ["x", "260", 1280, 260],
  ])("a Row item (own %j, row %j) in a %i-wide window is %i wide", (own, row, windowWidth, width) => {
    expect(rowItemWidth(own, row, windowWidth)).toBe(width);
  });
});

describe("tabs", () => {
  it.each([
    ["nothing saved", {}, "Tent"],
    ["the saved tab", { value: "stove" }, "Stove"],
    ["a saved tab that was removed", { value: "canoe" }, "Tent"],
  ])("opens the first tab unless one is saved: %s", (_case, state, open) => {
    renderDocument(TABS, { doc: { id: "doc1", viewerInteractions: { nodes: [progressOf({ kit: state })] } } });
    expect(screen.getByRole("tab", { selected: true }).textContent).toBe(open);
    expect(text("Tabs.Content")).toBe(open === "Tent" ? "Pitch it on flat ground." : "Gas lasts three days.");
  });

  it("saves the chosen tab's value in the reader's progress at once", async () => {
    vi.useFakeTimers();
    const { persistence, saved } = recordingPersistence();
    renderDocument(TABS, { doc: { id: "doc1" } }, persistence);
    expect(screen.getByTestId("Tabs.ActiveIndicator:0")).toBeTruthy();
    fireEvent.click(screen.getByTestId("Tabs.Tab:stove"));
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(text("Tabs.Content")).toBe("Gas lasts three days.");
    expect(screen.getByTestId("Tabs.ActiveIndicator:1")).toBeTruthy();
    expect(saved).toEqual([expect.objectContaining({ components: { kit: { value: "stove" } } })]);
  });

  it("names a tab set without an id by its labels", async () => {
    vi.useFakeTimers();
    const { persistence, saved } = recordingPersistence();
    renderDocument("<Tabs>\n<Tabs.Item label=\"A\">\na\n</Tabs.Item>\n<Tabs.Item>\nb\n</Tabs.Item>\n</Tabs>", { doc: { id: "doc1" } }, persistence);
    fireEvent.click(screen.getByTestId("Tabs.Tab:1"));
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(saved).toEqual([expect.objectContaining({ components: { "A|1": { value: "1" } } })]);
  });
});

describe("accordion", () => {
  it("opens any number of panels and keeps only existing ones", async () => {
    vi.useFakeTimers();
    const { persistence, saved } = recordingPersistence();
    const doc = { id: "doc1", viewerInteractions: { nodes: [progressOf({ faq: { value: ["gone", "b"] } })] } };
    renderDocument('<Accordion id="faq">\n<Accordion.Item label="First" value="a">\nAlpha\n</Accordion.Item>\n<Accordion.Item value="b">\nBeta\n</Accordion.Item>\n</Accordion>', { doc }, persistence);
    expect(screen.queryByTestId("AccordionItem.Content:a")).toBeNull();
    expect(text("AccordionItem.Content:b")).toBe("Beta");
    expect(screen.getByTestId("AccordionItem.Trigger:a").getAttribute("aria-label")).toBe("Toggle First");
    expect(screen.getByTestId("AccordionItem.Trigger:b").getAttribute("aria-label")).toBe("Toggle item");
    fireEvent.click(screen.getByTestId("AccordionItem.Trigger:a"));
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(text("AccordionItem.Content:a")).toBe("Alpha");
    expect(saved).toEqual([expect.objectContaining({ components: { faq: { value: ["a", "b"] } } })]);
  });
});

describe("carousel", () => {
  const slides = (count: number) =>
    `<Carousel id="trip">\n${Array.from({ length: count }, (_, i) => `<Carousel.Item>\nSlide ${i + 1}\n</Carousel.Item>`).join("\n")}\n</Carousel>`;

  it.each([
    [1, undefined, 0, [false, false]],
    [3, undefined, 0, [false, true]],
    [3, 1, 1, [true, true]],
    [3, 2, 2, [true, false]],
    [3, 7, 2, [true, false]],
    [3, -1, 0, [false, true]],
  ])("%i items, saved %j: slide %i is current, arrows %j", (count, savedIndex, current, [previous, next]) => {
    const components = savedIndex === undefined ? {} : { trip: { currentIndex: savedIndex } };
    renderDocument(slides(count), { doc: { id: "doc1", viewerInteractions: { nodes: [progressOf(components)] } } });
    expect(screen.getByTestId(`Carousel.Button.GoTo:${current}`).getAttribute("aria-current")).toBe("true");
    expect([!isDisabled("Carousel.Button.Previous"), !isDisabled("Carousel.Button.Next")]).toEqual([previous, next]);
  });

  it("moves with the arrows and the dots and saves the slide", async () => {
    vi.useFakeTimers();
    const { persistence, saved } = recordingPersistence();
    renderDocument(slides(3), { doc: { id: "doc1" } }, persistence);
    fireEvent.click(screen.getByTestId("Carousel.Button.Next"));
    fireEvent.click(screen.getByTestId("Carousel.Button.GoTo:2"));
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByTestId("Carousel.Button.GoTo:2").getAttribute("aria-current")).toBe("true");
    expect(saved.at(-1)).toEqual(expect.objectContaining({ components: { trip: { currentIndex: 2 } } }));
  });

  it("has a named button per slide whose Left and Right keys show the slide beside and take the focus along", async () => {
    vi.useFakeTimers();
    renderDocument(slides(3), { doc: { id: "doc1" } });
    const dot = (name: string) => screen.getByRole("button", { name });
    const current = () => screen.getAllByRole("button", { name: /^Go to / }).findIndex((button) => button.getAttribute("aria-current") === "true");
    act(() => dot("Go to 1").focus());
    for (const [key, shown] of [["ArrowLeft", 0], ["ArrowRight", 1], ["ArrowRight", 2], ["ArrowRight", 2], ["ArrowLeft", 1]] as const) {
      fireEvent.keyDown(document.activeElement!, { key });
      await act(async () => vi.advanceTimersByTimeAsync(0));
      expect([key, current(), document.activeElement]).toEqual([key, shown, dot(`Go to ${shown + 1}`)]);
    }
  });
});

describe("callout and dialog", () => {
  it.each([
    ['<Callout type="warning">\nMind the tide.\n</Callout>', "warning", "Warning"],
    ['<Callout type="shout" label="Heads up">\nMind the tide.\n</Callout>', "info", "Heads up"],
    ["<Callout>\nMind the tide.\n</Callout>", "info", "Info"],
    ['<Callout type="note">\nMind the tide.\n</Callout>', "note", "Note"],
  ])("%j is drawn as %s titled %j", (source, type, title) => {
    renderDocument(source);
    expect(screen.getByTestId("Callout").getAttribute("data-type")).toBe(type);
    expect(text("Callout.Title")).toBe(title);
    expect(text("Callout")).toBe(`${title}Mind the tide.`);
  });

  it("opens its content from a button", async () => {
    renderDocument('<Dialog>\nThe small print.\n</Dialog>\n\n<Dialog label="Terms">\nRead me.\n</Dialog>');
    const [plain, named] = screen.getAllByTestId("Dialog.Trigger");
    expect([plain.textContent, named.textContent]).toEqual(["Open dialog", "Terms"]);
    // Closed, the content stays mounted (its fields keep their place in the form) in a closed dialog element.
    const content = screen.getByText("Read me.");
    expect(content.closest("dialog")?.open).toBe(false);
    const state = () => content.closest('[data-testid="Dialog.Content"]')?.getAttribute("data-state");
    expect(state()).toBe("closed");
    fireEvent.click(named);
    await waitFor(() => expect(state()).toBe("open"));
  });
});

describe("row", () => {
  const ROW_IN_TABS = `<Tabs id="views">
<Tabs.Item label="Cards">
<Row itemWidth={250}>
<Row.Item>
One
</Row.Item>
<Row.Item itemWidth={200}>
Two
</Row.Item>
</Row>
</Tabs.Item>
<Tabs.Item label="Plain" value="plain">
Text
</Tabs.Item>
</Tabs>`;

  const documentScroll = () => getComputedStyle(screen.getByTestId("MdxDocument").parentElement!.parentElement!).overflowY;

  it("locks the document's scrolling while touched, and gives it back when the touch ends or the row's tab closes", () => {
    renderDocument(ROW_IN_TABS);
    expect([0, 1].map((position) => getComputedStyle(screen.getByTestId(`Row.Item:${position}`)).width)).toEqual(["250px", "200px"]);
    const free = documentScroll();
    fireEvent.touchStart(screen.getByTestId("Row"));
    expect(documentScroll()).toBe("hidden");
    fireEvent.touchEnd(screen.getByTestId("Row"));
    expect(documentScroll()).toBe(free);
    fireEvent.touchStart(screen.getByTestId("Row"));
    fireEvent.click(screen.getByTestId("Tabs.Tab:plain"));
    expect(screen.getByTestId("Tabs.Closed:0").contains(screen.getByTestId("Row"))).toBe(true);
    expect(documentScroll()).toBe(free);
  });
});
