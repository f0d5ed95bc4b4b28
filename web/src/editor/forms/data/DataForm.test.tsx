import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Toast } from "@/feedback/Toast";
import DataForm from "./DataForm";
import { switchedSource } from "./source";

/** The form over properties it keeps, as the editor does, and the last source it wrote. */
function renderForm(initial: Record<string, unknown>) {
  const written: { source?: Record<string, unknown> } = {};
  function Harness() {
    const [properties, setProperties] = useState(initial);
    return (
      <DataForm
        {...properties}
        onChange={(patch) => {
          Object.assign(written, patch);
          setProperties((previous) => ({ ...previous, ...patch }));
        }}
      />
    );
  }
  render(<Harness />);
  return written;
}

const cell = (row: number, column: number) => screen.getByTestId(`DataGridEditor.Input.Cell.${row}.${column}`) as HTMLInputElement;
const header = (column: number) => screen.getByTestId(`DataGridEditor.Input.Column.${column}`) as HTMLInputElement;
const paste = (target: HTMLElement, text: string) => fireEvent.paste(target, { clipboardData: { getData: () => text } });
const selectedCells = () => [...document.querySelectorAll(".data-grid-cell-selected")].map((element) => element.getAttribute("data-grid-cell"));

const SALES = { label: "Sales", source: { type: "data", data: [{ label: "A", value: 1 }, { label: "B", value: 2 }], dataText: "old" } };

describe("the Data form's grid", () => {
  it("fills cells from a pasted tab-separated block, adding rows and columns, and selects what it pasted", () => {
    const written = renderForm(SALES);
    fireEvent.pointerDown(cell(1, 1), { button: 0 });
    paste(cell(1, 1), "5\tnorth\n7\tsouth\n");
    expect(written.source).toEqual({
      type: "data",
      data: [
        { label: "A", value: 1, column3: "" },
        { label: "B", value: "5", column3: "north" },
        { label: "", value: "7", column3: "south" },
      ],
    });
    expect(selectedCells()).toEqual(["1.1", "1.2", "2.1", "2.2"]);
  });

  it("extends the selection with Shift and clears it with Delete, headers to blank names", () => {
    const written = renderForm(SALES);
    fireEvent.pointerDown(header(0), { button: 0 });
    fireEvent.pointerDown(cell(0, 1), { button: 0, shiftKey: true });
    expect(selectedCells()).toEqual(["-1.0", "-1.1", "0.0", "0.1"]);
    fireEvent.keyDown(cell(0, 1), { key: "Delete" });
    expect(written.source?.data).toEqual([
      { "": "", " ": "" },
      { "": "B", " ": 2 },
    ]);
  });

  it("replaces a selected cell's value by what is typed, and edits it on a second press", () => {
    const written = renderForm(SALES);
    fireEvent.pointerDown(cell(0, 0), { button: 0 });
    fireEvent.keyDown(cell(0, 0), { key: "Z" });
    expect(cell(0, 0).value).toBe("Z");
    fireEvent.change(cell(0, 0), { target: { value: "Zed" } });
    expect(written.source?.data).toEqual([{ label: "Zed", value: 1 }, { label: "B", value: 2 }]);
    fireEvent.pointerDown(cell(1, 0), { button: 0 });
    fireEvent.pointerDown(cell(1, 0), { button: 0 });
    paste(cell(1, 0), "ee");
    expect(cell(1, 0).value).toBe("Bee");
  });

  it("renames a header when it is left, to the next free name when taken", () => {
    const written = renderForm({ source: { type: "data", data: [{ a: 1, b: 2, c: 3 }] } });
    fireEvent.pointerDown(header(0), { button: 0 });
    fireEvent.keyDown(header(0), { key: "b" });
    expect(header(0).value).toBe("b");
    expect(written.source).toBeUndefined();
    fireEvent.blur(header(0));
    expect(written.source?.data).toEqual([{ column3: 1, b: 2, c: 3 }]);
  });

  it("selects a whole row on the first press of its grip and offers no delete for the only row", () => {
    renderForm({ source: { type: "data", data: [{ label: "A", value: 1 }] } });
    fireEvent.pointerDown(cell(0, 1), { button: 0 });
    fireEvent.click(screen.getByTestId("DataGridEditor.RowActions.Trigger.0"));
    expect(selectedCells()).toEqual(["0.0", "0.1"]);
    expect(screen.queryByTestId("DataGridEditor.RowActions.Delete.0")).toBeNull();
    fireEvent.click(screen.getByTestId("DataGridEditor.RowActions.Trigger.0"));
    expect((screen.getByTestId("DataGridEditor.RowActions.Delete.0") as HTMLButtonElement).disabled).toBe(true);
  });
});

describe("copying the grid's cells with Ctrl+C", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  const refused = new Error("The clipboard refused the text");
  it.each([
    { when: "the clipboard takes the range", clipboard: { writeText: async () => {} }, copyEvent: false, toast: null },
    { when: "the clipboard refuses it", clipboard: { writeText: async () => Promise.reject(refused) }, copyEvent: false, toast: "The clipboard refused the text" },
    { when: "there is no clipboard", clipboard: undefined, copyEvent: false, toast: "The cells could not be copied." },
    { when: "the clipboard refuses it but the copy event carried it", clipboard: { writeText: async () => Promise.reject(refused) }, copyEvent: true, toast: null },
  ])("says so only when the range is lost: $when", async ({ clipboard, copyEvent, toast }) => {
    vi.stubGlobal("navigator", { ...navigator, clipboard });
    const shown = vi.spyOn(Toast, "show").mockImplementation(() => {});
    renderForm(SALES);
    fireEvent.pointerDown(cell(0, 0), { button: 0 });
    fireEvent.pointerDown(cell(1, 1), { button: 0, shiftKey: true });
    fireEvent.keyDown(cell(1, 1), { key: "c", ctrlKey: true });
    const setData = vi.fn();
    if (copyEvent) fireEvent.copy(cell(1, 1), { clipboardData: { setData } });
    // The refusal is weighed in a task after the key's own.
    await new Promise((resolve) => setTimeout(resolve, 0));
    await new Promise((resolve) => setTimeout(resolve, 0));
    if (copyEvent) expect(setData).toHaveBeenCalledWith("text/plain", "A\t1\nB\t2");
    expect(shown.mock.calls).toEqual(toast === null ? [] : [[toast, { type: "error" }]]);
  });
});

describe("the Data form's sources", () => {
  it.each<[string, Record<string, unknown>, "data" | "csv" | "url" | "submissions", Record<string, unknown>]>([
    ["URL to typed rows without rows", { type: "url", url: "https://x.test/a.json" }, "data", { type: "data", url: "https://x.test/a.json", data: [{ label: "A", value: 1 }] }],
    ["CSV to typed rows", { type: "csv", csv: "city,n\nLisbon,3" }, "data", { type: "data", csv: "city,n\nLisbon,3", data: [{ city: "Lisbon", n: "3" }] }],
    ["typed rows to CSV", { type: "data", data: [{ city: 'Porto, "PT"', n: 2 }] }, "csv", { type: "csv", data: [{ city: 'Porto, "PT"', n: 2 }], csv: 'city,n\n"Porto, ""PT""",2' }],
    ["typed rows to URL", { type: "data", data: [] }, "url", { type: "url", data: [], url: "", format: "json" }],
    ["nothing to submissions", {}, "submissions", { type: "submissions", componentId: "", groupKey: "", valueKey: "", scope: "doc" }],
    ["submissions back with their values", { type: "submissions", componentId: "quiz", scope: "viewer" }, "submissions", { type: "submissions", componentId: "quiz", groupKey: "", valueKey: "", scope: "viewer" }],
  ])("switches %s", (_case, source, type, switched) => {
    expect(switchedSource(source, undefined, type)).toEqual(switched);
  });

  it("removes the aggregate for Auto rows, and the period and its filter for None", () => {
    const written = renderForm({ source: { type: "submissions", componentId: "quiz", aggregate: "sum", period: "week", periodFilter: "current" } });
    fireEvent.click(screen.getByTestId("DataForm.Button.Rows.auto"));
    expect(written.source).toEqual({ type: "submissions", componentId: "quiz", period: "week", periodFilter: "current" });
    fireEvent.click(screen.getByTestId("DataForm.Button.PeriodFilter.all"));
    expect(written.source).toEqual({ type: "submissions", componentId: "quiz", period: "week" });
    fireEvent.click(screen.getByTestId("DataForm.Button.Period.none"));
    expect(screen.queryByTestId("DataForm.Button.PeriodFilter.all")).toBeNull();
    expect(JSON.parse(JSON.stringify(written.source))).toEqual({ type: "submissions", componentId: "quiz" });
  });
});
