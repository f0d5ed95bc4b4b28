import { describe, expect, it } from "vitest";
import { loadComponentEditor } from "@/editor/picker/componentEditors";
import * as chart from "./chart";
import * as input from "./input";
import * as steps from "./steps";

describe("the forms of component names", () => {
  it.each(["Input.Checkbox", "Image", "", "Board.Card", "Input.Text.Extra"])("%j has no form", async (name) => {
    expect(await loadComponentEditor(name)).toBeNull();
  });

  it.each<[string, unknown]>([
    ["Chart.Area", chart.Area],
    ["Input.Text", input.Text],
    ["Input.Number", input.Number],
    ["Steps.Item", steps.Item],
  ])("%s is its family's member", async (name, form) => {
    expect(await loadComponentEditor(name)).toBe(form);
  });

  it("offers personalization where the form has a panel for it", async () => {
    const slider = (await loadComponentEditor("Input.Slider")) as { Personalization?: unknown };
    const date = (await loadComponentEditor("Input.Date")) as { Personalization?: unknown };
    const columns = (await loadComponentEditor("Columns")) as { default: { Personalization?: unknown } };
    const data = (await loadComponentEditor("Data")) as { default: { Personalization?: unknown } };
    expect(typeof slider.Personalization).toBe("function");
    expect(typeof data.default.Personalization).toBe("function");
    expect(date.Personalization).toBeUndefined();
    expect(typeof columns.default.Personalization).toBe("function");
  });
});
