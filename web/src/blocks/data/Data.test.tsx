import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { DocumentFormStateProvider } from "@/documents/form/DocumentFormState";
import { createDocumentFormStore } from "@/documents/form/formStore";
import { PROGRESS_COMPONENT_ID, type ProgressInteraction } from "@/documents/progress/docRuntimeRecord";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

function renderDocument(text: string, { doc = null, values = {} }: { doc?: MdxDocumentRecord | null; values?: Record<string, unknown> } = {}) {
  const store = createDocumentFormStore(values);
  render(
    <NextTamaguiProvider>
      <DocumentFormStateProvider store={store}>
        <MdxDocument doc={doc} preview>
          {text}
        </MdxDocument>
      </DocumentFormStateProvider>
    </NextTamaguiProvider>,
  );
  return store;
}

const csvOf = (count: number) => ["name,score", ...Array.from({ length: count }, (_, index) => `row ${index + 1},${index * 10}`)].join("\\n");
const dataBlock = (attributes: string) => `<Data ${attributes} />`;
const bodyRows = () => screen.queryAllByTestId("MarkdownTable.Row").map((row) => row.textContent);
const button = (testId: string) => screen.getByTestId(testId) as HTMLButtonElement;
const isDisabled = (testId: string) => button(testId).getAttribute("aria-disabled") === "true" || button(testId).disabled;

describe("Data block", () => {
  it("shows its rows ten to a page with a pager that stops at the ends", () => {
    renderDocument(dataBlock(`label="Scores" source={{"type": "csv", "csv": "${csvOf(23)}"}}`));
    expect(screen.getByTestId("Data.Title").textContent).toBe("Scores");
    expect(screen.getAllByTestId(/^MarkdownTable\.Header\./).map((cell) => cell.textContent?.replace(/\s*⇅$/, ""))).toEqual(["name", "score"]);
    expect(bodyRows()).toHaveLength(10);
    expect(bodyRows()[0]).toBe("row 10");
    expect(screen.getByTestId("Data.PageLabel").textContent).toBe("Page 1 of 3");
    expect(isDisabled("Data.Button.PreviousPage")).toBe(true);

    fireEvent.click(button("Data.Button.NextPage"));
    fireEvent.click(button("Data.Button.NextPage"));
    expect(screen.getByTestId("Data.PageLabel").textContent).toBe("Page 3 of 3");
    expect(bodyRows()).toEqual(["row 21200", "row 22210", "row 23220"]);
    expect(isDisabled("Data.Button.NextPage")).toBe(true);
    fireEvent.click(button("Data.Button.PreviousPage"));
    expect(screen.getByTestId("Data.PageLabel").textContent).toBe("Page 2 of 3");
  });

  it("filters on any column, case aside, and goes back to the first page", () => {
    renderDocument(dataBlock(`label="Scores" source={{"type": "csv", "csv": "${csvOf(23)}"}}`));
    fireEvent.click(button("Data.Button.NextPage"));
    fireEvent.change(screen.getByTestId("Data.Input.Filter"), { target: { value: "  ROW 2" } });
    expect(bodyRows()).toEqual(["row 210", "row 20190", "row 21200", "row 22210", "row 23220"]);
    expect(screen.queryByTestId("Data.PageLabel")).toBeNull();
    fireEvent.change(screen.getByTestId("Data.Input.Filter"), { target: { value: "220" } });
    expect(bodyRows()).toEqual(["row 23220"]);
    fireEvent.change(screen.getByTestId("Data.Input.Filter"), { target: { value: "nothing like it" } });
    expect(bodyRows()).toEqual([]);
  });

  it("restores the reader's saved filter", () => {
    const saved: ProgressInteraction = {
      id: "progress",
      componentId: PROGRESS_COMPONENT_ID,
      content: { kind: "docRuntime", version: 1, updatedAt: null, drafts: {}, components: { Scores: { query: "row 7" } }, navigation: {} },
    };
    renderDocument(dataBlock(`label="Scores" source={{"type": "csv", "csv": "${csvOf(12)}"}}`), { doc: { id: "doc", viewerInteractions: { nodes: [saved] } } });
    expect((screen.getByTestId("Data.Input.Filter") as HTMLInputElement).value).toBe("row 7");
    expect(bodyRows()).toEqual(["row 760"]);
  });

  it.each<[string, string, string, boolean]>([
    ["no rows", `label="Empty" source={{"type": "data", "data": []}}`, "No data available", false],
    ["no source at all", `label="Nothing"`, "No data available", false],
    ["an address the guard refuses", `label="Remote" source={{"type": "url", "url": "javascript:alert(1)"}}`, "Unable to load data", true],
    ["an address that refuses connections", `label="Remote" source={{"type": "url", "url": "http://127.0.0.1:9/rows.json"}}`, "fetch failed", true],
  ])("shows its status for %s", async (_case, attributes, text, red) => {
    renderDocument(dataBlock(attributes));
    await act(async () => {});
    const status = screen.getByTestId("Data.Status");
    expect(status.textContent).toBe(text);
    expect(getComputedStyle(status).color === "var(--red10)").toBe(red);
    expect(screen.queryByTestId("Data.Input.Filter")).toBeNull();
  });

  it("says it is loading while the answer is on its way", () => {
    renderDocument(dataBlock(`label="Remote" source={{"type": "url", "url": "http://127.0.0.1:9/rows.json"}}`));
    expect(screen.getByTestId("Data.Status").textContent).toBe("Loading data...");
  });

  it("takes inline rows from a list, from a data list beside the source, and plain values as items", () => {
    renderDocument(
      [
        dataBlock(`id="list" source={[{"month": "Jan", "total": 120}]}`),
        dataBlock(`id="beside" data={[{"month": "Feb", "total": 150}]}`),
        dataBlock(`id="values" source={{"type": "data", "data": [3, "x"]}}`),
      ].join("\n\n"),
    );
    const tables = screen.getAllByTestId("MarkdownTable").map((table) => within(table).getAllByTestId("MarkdownTable.Row").map((row) => row.textContent));
    expect(tables).toEqual([["Jan120"], ["Feb150"], ["Item 13", "Item 2x"]]);
  });

  it("draws nothing when hidden, while a chart still reads its data set", () => {
    renderDocument(`${dataBlock(`id="sales" hidden source={[{"month": "Jan", "total": 120}, {"month": "Feb", "total": 150}]}`)}\n\n<Chart.Bar dataId="sales" />`);
    expect(screen.queryByTestId("Data")).toBeNull();
    expect(screen.getAllByTestId("Chart.Legend.Row").map((row) => row.textContent)).toEqual(["Jan120", "Feb150"]);
  });
});

describe("Result block", () => {
  it.each<[string, Record<string, unknown>, string]>([
    ['<Result label="Share" formula="slices / 8" suffix=" of the pizza" />', { slices: 3 }, "0.38 of the pizza"],
    ['<Result label="Total" formula="price * quantity" prefix="$" />', { price: 2.5, quantity: "4" }, "$10"],
    ['<Result label="Broken" formula="4 / 0" prefix="$" />', {}, "—"],
  ])("%s over %j shows %s in a frame under its label", (text, values, shown) => {
    renderDocument(text, { values });
    expect(within(screen.getByTestId("Result")).getByTestId("Result.Value").textContent).toBe(shown);
  });

  it("flows inside a paragraph without a label and follows the form's values", () => {
    const store = renderDocument('You pay <Result formula="unit price * count" prefix="$" /> in all.', { values: { "unit price": 2, count: 3 } });
    expect(screen.getByTestId("Result.Value").closest("p")?.textContent).toBe("You pay $6 in all.");
    act(() => store.updateValue("count", 4.5));
    expect(screen.getByTestId("Result.Value").textContent).toBe("$9");
  });
});
