import { act, fireEvent, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { renderMdxEditor } from "../../../tests/support/editorView";
import { keptOpen } from "./accordion";
import { shownColumns } from "./layout";
import { tabLabelWidth } from "./tabs";

/** The real editor over a text; answers the last text it reported. */
function renderEditor(value: string) {
  const view = renderMdxEditor(value);
  const { onChange } = view;
  // The editor reports an edit once typing pauses; asking for it here takes it at once.
  const lastText = () => {
    view.ref.current?.flush();
    return (onChange.mock.calls.at(-1)?.[0] as string | undefined)?.replace(/\s+/g, " ");
  };
  const input = (id: string) => view.getByTestId(id) as HTMLInputElement;
  const press = (id: string) => act(() => fireEvent.click(view.getByTestId(id)));
  return { ...view, lastText, input, press };
}

const PACKING = '<Tabs>\n<Tabs.Item label="Tent">\nPoles\n</Tabs.Item>\n\n<Tabs.Item label="Food">\nRice\n</Tabs.Item>\n</Tabs>';

describe("the layout forms in the editor", { timeout: 60_000 }, () => {
  it("tabs: the menu sits on the chosen tab, a new tab is chosen with its label in focus, and a removed tab gives way", async () => {
    const { lastText, input, press, queryByTestId, getByTestId } = renderEditor(PACKING);
    await waitFor(() => expect(input("TabsForm.Tab.Label.1").value).toBe("Food"));
    expect(input("TabsForm.Tab.Label.0").style.width).toBe("48px");
    expect([queryByTestId("LayoutForm.Item.ActionMenu.Trigger:0"), queryByTestId("LayoutForm.Item.ActionMenu.Trigger:1")].map(Boolean)).toEqual([true, false]);
    expect(getByTestId("TabsForm.Panel.1").hidden).toBe(true);
    press("TabsForm.Tab.1");
    expect([queryByTestId("LayoutForm.Item.ActionMenu.Trigger:0"), getByTestId("TabsForm.Panel.1").hidden]).toEqual([null, false]);

    press("TabsForm.AddTab");
    await waitFor(() => expect(document.activeElement).toBe(input("TabsForm.Tab.Label.2")));
    expect(lastText()).toContain('<Tabs.Item label="Food"> Rice </Tabs.Item> <Tabs.Item /> </Tabs>');
    act(() => fireEvent.change(input("TabsForm.Tab.Label.2"), { target: { value: "Gear" } }));
    await waitFor(() => expect(lastText()).toContain('<Tabs.Item label="Gear" />'));
    expect(queryByTestId("LayoutForm.Item.ActionMenu.Trigger:2")).not.toBeNull();

    press("LayoutForm.Item.ActionMenu.Trigger:2");
    expect((getByTestId("LayoutForm.Item.ActionMenu.MoveDown:2") as HTMLButtonElement).disabled).toBe(true);
    press("LayoutForm.Item.ActionMenu.Delete:2");
    await waitFor(() => expect(lastText()).not.toContain("Gear"));
    // The last tab is chosen in place of the removed one.
    await waitFor(() => expect(queryByTestId("LayoutForm.Item.ActionMenu.Trigger:1")).not.toBeNull());
  });

  it("accordion: the first item is open, a typed item is added open with its label in focus, and items move", async () => {
    const { lastText, input, press, getByTestId } = renderEditor('<Accordion>\n<Accordion.Item label="Why">\nBecause\n</Accordion.Item>\n\n<Accordion.Item label="How">\nSo\n</Accordion.Item>\n</Accordion>');
    await waitFor(() => expect(input("AccordionForm.Item.Label.1").value).toBe("How"));
    expect([0, 1].map((index) => getByTestId(`AccordionForm.Item.Toggle.${index}`).getAttribute("aria-expanded"))).toEqual(["true", "false"]);
    act(() => fireEvent.change(input("AccordionForm.AddItem"), { target: { value: "W" } }));
    await waitFor(() => expect(document.activeElement).toBe(input("AccordionForm.Item.Label.2")));
    expect(lastText()).toContain('<Accordion.Item label="How"> So </Accordion.Item> <Accordion.Item label="W" /> </Accordion>');
    expect(getByTestId("AccordionForm.Item.Toggle.2").getAttribute("aria-expanded")).toBe("true");
    press("LayoutForm.Item.ActionMenu.Trigger:2");
    press("LayoutForm.Item.ActionMenu.MoveUp:2");
    await waitFor(() => expect(lastText()).toContain('<Accordion.Item label="W" /> <Accordion.Item label="How">'));
  });

  it("carousel: one item at a time, and on the last one the next button adds an item and shows it", async () => {
    const { lastText, press, getByTestId, queryByTestId } = renderEditor('<Carousel>\n<Carousel.Item label="One">\nFirst\n</Carousel.Item>\n\n<Carousel.Item label="Two">\nSecond\n</Carousel.Item>\n</Carousel>');
    await waitFor(() => expect(queryByTestId("CarouselForm.Item.1")).not.toBeNull());
    expect([getByTestId("CarouselForm.Item.0").hidden, getByTestId("CarouselForm.Item.1").hidden, queryByTestId("CarouselForm.AddItem")]).toEqual([false, true, null]);
    press("CarouselForm.Next");
    press("CarouselForm.AddItem");
    await waitFor(() => expect(lastText()).toContain('<Carousel.Item label="Two"> Second </Carousel.Item> <Carousel.Item /> </Carousel>'));
    await waitFor(() => expect(getByTestId("CarouselForm.Item.2").hidden).toBe(false));
    expect(getByTestId("CarouselForm.GoTo.2").getAttribute("aria-current")).toBe("true");
  });
});

describe("layout form rules", () => {
  it.each([
    [9, 2, 4],
    ["0", 2, 2],
    [1, 3, 3],
    [undefined, 0, 0],
  ])("columns set to %j with %i items show %i columns", (columns, count, shown) => {
    expect(shownColumns(columns, count)).toBe(shown);
  });

  it.each([
    ["", 58],
    ["Tent", 48],
    ["x".repeat(40), 240],
  ])("a tab labelled %j is %i px wide", (label, width) => {
    expect(tabLabelWidth(label, "Label")).toBe(width);
  });

  it("an accordion keeps the open items that remain, and opens the first when none does", () => {
    expect([...keptOpen(new Set(["a", "gone"]), ["a", "b"])]).toEqual(["a"]);
    expect([...keptOpen(new Set(["gone"]), ["a", "b"])]).toEqual(["a"]);
    expect([...keptOpen(new Set(), [])]).toEqual([]);
  });
});
