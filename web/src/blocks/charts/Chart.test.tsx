import { render, screen, waitFor, within } from "@testing-library/react";
import { renderToString } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { ChartPreview } from "./Chart";

const SALES = `<Data id="sales" source={[{"month": "Jan", "total": 120}, {"month": "Feb", "total": "1,500"}, {"month": "Mar", "note": "closed"}]} />`;

function renderDocument(text: string) {
  return render(
    <NextTamaguiProvider>
      <MdxDocument doc={null} preview>
        {text}
      </MdxDocument>
    </NextTamaguiProvider>,
  );
}

// The chart library loads on a chart's first render; the first import is slow on a busy machine.
const LOADED = { timeout: 20_000 };

const SERIES_BLUE = "rgb(37, 99, 235)";
const seriesShapes = (canvas: HTMLElement, fill: string) => [...canvas.querySelectorAll("path")].filter((path) => path.style.fill === fill).length;
const legend = (chart: HTMLElement) => within(chart).getAllByTestId("Chart.Legend.Row").map((row) => row.textContent);

describe("charts", () => {
  // Bars are one shape each; lines and areas one point each, areas also the filled area.
  it.each([
    ["Chart.Bar", 2],
    ["Chart.Line", 2],
    ["Chart.Area", 3],
  ])("%s draws the data set's numeric rows with Victory, its legend below", async (block, shapes) => {
    renderDocument(`${SALES}\n\n<${block} dataId="sales" />`);
    const chart = screen.getByTestId(block);
    expect(legend(chart)).toEqual(["Jan120", "Feb1500"]);
    const canvas = within(chart).getByTestId("Chart.Canvas");
    await waitFor(() => expect(canvas.querySelector("svg")).not.toBeNull(), LOADED);
    const ticks = [...canvas.querySelectorAll("text")].map((text) => text.textContent);
    expect(ticks).toEqual(expect.arrayContaining(["Jan", "Feb"]));
    expect(seriesShapes(canvas, SERIES_BLUE)).toBe(shapes);
  });

  it("draws a pie with every slice in the legend, shares of zeros included", async () => {
    renderDocument(`<Data id="votes" source={[{"choice": "Yes", "count": 0}, {"choice": "No", "count": 0}]} />\n\n<Chart.Pie dataId="votes" />`);
    const chart = screen.getByTestId("Chart.Pie");
    expect(legend(chart)).toEqual(["Yes:0.0% (0)", "No:0.0% (0)"]);
    await waitFor(() => expect(within(chart).getByTestId("Chart.Canvas").querySelector("svg")).not.toBeNull(), LOADED);
  });

  it("colours pie slices from the scale in order", async () => {
    renderDocument(`<Data id="votes" source={[{"choice": "Yes", "count": 3}, {"choice": "No", "count": 1}]} />\n\n<Chart.Pie dataId="votes" />`);
    const canvas = within(screen.getByTestId("Chart.Pie")).getByTestId("Chart.Canvas");
    await waitFor(() => expect(canvas.querySelectorAll("path")).toHaveLength(2), LOADED);
    expect([...canvas.querySelectorAll("path")].map((path) => path.style.fill)).toEqual([SERIES_BLUE, "rgb(5, 150, 105)"]);
  });

  it.each([
    ['<Chart.Bar dataId="nowhere" />', "Select a Data component to power this chart"],
    ["<Chart.Line />", "Select a Data component to power this chart"],
    ['<Data id="d" source={[{"name": "A"}]} />\n\n<Chart.Bar dataId="d" />', "No chart data available"],
    ['<Data id="d" source={{"type": "url", "url": "http://127.0.0.1:9/x.json"}} />\n\n<Chart.Area dataId="d" />', "Loading chart data..."],
    ['<Data id="d" source={{"type": "url", "url": "file:///etc/passwd"}} />\n\n<Chart.Pie dataId="d" />', "Unable to load chart data"],
  ])("%s shows %j", async (text, message) => {
    renderDocument(text);
    await waitFor(() => expect(screen.getByTestId("Chart.Message").textContent).toBe(message));
  });

  it.each([
    ["pie", "Chart.Pie"],
    ["line", "Chart.Line"],
    ["area", "Chart.Bar"],
    ["bar", "Chart.Bar"],
  ] as const)("previews a %s chart as %s", (type, testId) => {
    render(
      <NextTamaguiProvider>
        <ChartPreview chartType={type} rows={[{ name: "A", value: 2 }]} />
      </NextTamaguiProvider>,
    );
    expect(screen.getByTestId(testId)).toBeTruthy();
  });

  it.each([
    ["bar", 2],
    ["line", 2],
    ["pie", 0],
  ] as const)("draws plain %s substitutes before the view has mounted", (type, shapes) => {
    const host = document.createElement("div");
    host.innerHTML = renderToString(
      <NextTamaguiProvider>
        <ChartPreview chartType={type} rows={[{ name: "Big", value: 4 }, { name: "Half", value: 2 }]} />
      </NextTamaguiProvider>,
    );
    expect(host.querySelector("svg")).toBeNull();
    const substitute = host.querySelector('[data-testid="Chart.Substitute"]');
    expect(substitute?.children.length ?? 0).toBe(shapes);
    expect(host.querySelectorAll('[data-testid="Chart.Legend.Row"]')).toHaveLength(2);
  });

  it("previews nothing but the empty text without rows", () => {
    render(
      <NextTamaguiProvider>
        <ChartPreview chartType="bar" rows={[]} />
      </NextTamaguiProvider>,
    );
    expect(screen.getByTestId("Chart.Message").textContent).toBe("No chart data available");
  });
});
