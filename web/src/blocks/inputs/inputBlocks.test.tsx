import { ApolloProvider } from "@apollo/client";
import { act, configure, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { DocumentFormStateProvider } from "@/documents/form/DocumentFormState";
import { createDocumentFormStore, type DocumentFormStore } from "@/documents/form/formStore";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { ScrollControlContext } from "@/documents/runtime/contexts";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { SignatureInput } from "./SignatureInput";

// The service answers on later turns; a loaded machine needs more than the default second.
configure({ asyncUtilTimeout: 10_000 });

// Documents as authors write them, read through the real runtime; the form store is held here to read what the
// fields store.
function renderDocument(text: string, store: DocumentFormStore = createDocumentFormStore()) {
  const { client } = createScriptedClient({});
  render(
    <ApolloProvider client={client}>
      <NextTamaguiProvider>
        <DocumentFormStateProvider store={store}>
          <MdxDocument doc={{ id: "d1", viewerInteractions: { nodes: [] } }}>{text}</MdxDocument>
        </DocumentFormStateProvider>
      </NextTamaguiProvider>
    </ApolloProvider>,
  );
  return { values: () => store.getSnapshot().values };
}

const field = (name: string) => within(screen.getByTestId(`InputField.${name}`));
const type = (element: HTMLElement, text: string) => fireEvent.change(element, { target: { value: text } });

describe("input blocks in a document", () => {
  it("store each kind's initial value under the field's name", () => {
    const { values } = renderDocument(
      [
        '<Input.Text name="who" label="Who" />',
        '<Input.Slider label="Team size" />',
        '<Input.Counter name="count" />',
        '<Input.Checkbox name="nda" label="NDA" />',
        '<Input.Checklist name="parts" options={["a"]} />',
        '<Input.Color name="brand" />',
        '<Input.Signature name="sig" />',
      ].join("\n\n"),
    );
    expect(values()).toEqual({ who: "", teamSize: 50, count: 0, nda: "false", parts: [], brand: "#000000", sig: null });
  });

  it("keep a counter within its range, with a maximum written as a text", () => {
    const { values } = renderDocument('<Input.Counter name="servings" value={7} minimum={1} maximum="8" />');
    const plus = field("servings").getByTestId("CounterInput.Plus");
    fireEvent.click(plus);
    expect(values().servings).toBe(8);
    expect(plus.hasAttribute("disabled") || plus.getAttribute("aria-disabled") === "true").toBe(true);
    fireEvent.click(plus);
    expect(values().servings).toBe(8);
    expect(field("servings").getByTestId("CounterInput.Value").textContent).toBe("8");
  });

  it("keep a slider's default and a stored value outside the author's range at the range's end", () => {
    const store = createDocumentFormStore();
    const { values } = renderDocument('<Input.Slider name="seats" minimum={10} maximum={40} />\n\n<Input.Slider name="rows" maximum={20} />', store);
    expect(values().seats).toBe(40);
    expect(field("seats").getByTestId("SliderInput.Value").textContent).toBe("40");
    expect((field("seats").getByTestId("slider-input") as HTMLInputElement).value).toBe("40");
    expect(values().rows).toBe(20);
    act(() => store.populateValues({ rows: 35 }));
    expect(values().rows).toBe(20);
    type(field("rows").getByTestId("slider-input"), "12");
    expect(values().rows).toBe(12);
  });

  it("give a text area the height of its rows", () => {
    renderDocument('<Input.TextArea name="short" />\n\n<Input.TextArea name="tall" rows={8} />');
    // The kit writes a fixed height as an atomic class.
    const classes = (name: string) => field(name).getByTestId("textarea-input").className.split(" ");
    expect(classes("short")).toContain("_height-96px");
    expect(classes("tall")).toContain("_height-192px");
  });

  it("clamp a typed number to the minimum, store the empty text when cleared, and ignore text that is no number", () => {
    const { values } = renderDocument('<Input.Number name="slices" label="Slices" minimum={1} />');
    const input = field("slices").getByTestId("number-input");
    type(input, "0");
    expect(values().slices).toBe(1);
    type(input, "12");
    expect(values().slices).toBe(12);
    type(input, "twelve");
    expect(values().slices).toBe(12);
    type(input, "");
    expect(values().slices).toBe("");
  });

  it.each([
    [20, undefined, 10, 0],
    [2, undefined, 3, 0],
    [5, 7, 5, 5],
  ])("show a rating of %j stars (stored %j) as %j stars, %j filled", (stars, value, shown, filled) => {
    renderDocument(`<Input.Rating name="r" stars={${stars}}${value === undefined ? "" : ` value={${value}}`} />`);
    const buttons = field("r").getAllByTestId(/^RatingInput\.Star\./);
    expect(buttons).toHaveLength(shown);
    expect(buttons.filter((button) => button.getAttribute("aria-checked") === "true").map((button) => button.getAttribute("aria-label"))).toEqual(
      filled ? [String(filled)] : [],
    );
  });

  it("start a checkbox checked from the text true and store booleans when toggled", () => {
    const { values } = renderDocument('<Input.Checkbox name="nda" label="NDA" value="true" />');
    const box = field("nda").getByTestId("checkbox-input");
    expect(box.getAttribute("aria-checked")).toBe("true");
    fireEvent.click(box);
    expect(values().nda).toBe(false);
    fireEvent.click(box);
    expect(values().nda).toBe(true);
  });

  it("append and remove checklist options in the order ticked", () => {
    const { values } = renderDocument('<Input.Checklist name="parts" options={["a", "b", "c"]} value="b" />');
    const rows = [0, 1, 2].map((index) => within(field("parts").getByTestId(`ChecklistInput.OptionRow.${index}`)).getByRole("checkbox"));
    expect(rows.map((box) => box.getAttribute("aria-checked"))).toEqual(["false", "true", "false"]);
    expect(rows[2].id).toBe("checklist-parts-2");
    fireEvent.click(rows[2]);
    fireEvent.click(rows[0]);
    expect(values().parts).toEqual(["b", "c", "a"]);
    fireEvent.click(rows[1]);
    expect(values().parts).toEqual(["c", "a"]);
  });

  it("store the chosen option's text from a radio row", () => {
    const { values } = renderDocument('<Input.Select name="session" label="Session" options={["Morning", "Evening"]} />');
    const radio = document.getElementById("radio-session-1")!;
    expect(field("session").getByTestId("SelectInput.OptionRow.1").contains(radio)).toBe(true);
    fireEvent.click(radio);
    expect(values().session).toBe("Evening");
    expect(radio.getAttribute("aria-checked")).toBe("true");
  });

  it("show a stored text only when it fits the field's mask", () => {
    renderDocument('<Input.Text name="letters" mask="999-999" value="abc" />\n\n<Input.Text name="digits" mask="999-999" value="123-4" />');
    expect((field("letters").getByTestId("text-input") as HTMLInputElement).value).toBe("");
    expect((field("digits").getByTestId("text-input") as HTMLInputElement).value).toBe("123-4");
  });

  it("format typed text by the mask before storing it", () => {
    const { values } = renderDocument('<Input.Text name="code" mask="999-999" />');
    type(field("code").getByTestId("text-input"), "12a3456");
    expect(values().code).toBe("123-456");
  });

  it("store a chosen month with the current year when nothing is stored", () => {
    const { values } = renderDocument('<Input.Date name="month" type="month" label="Month" />');
    fireEvent.change(field("month").getByTestId("month-month"), { target: { value: "03" } });
    expect(values().month).toBe(`${new Date().getFullYear()}-03`);
  });

  it("open the platform date input and store its choice", () => {
    const { values } = renderDocument('<Input.DateTime name="call" label="Call" value="2026-05-01T08:30" />');
    expect((field("call").getByRole("textbox") as HTMLInputElement).value).toBe("2026-05-01 08:30");
    fireEvent.click(screen.getByTestId("call-trigger"));
    const platform = within(screen.getByTestId("call-picker-panel")).getByLabelText("Select date & time") as HTMLInputElement;
    expect([platform.type, platform.value]).toEqual(["datetime-local", "2026-05-01T08:30"]);
    fireEvent.change(platform, { target: { value: "2026-06-02T09:15" } });
    expect(values().call).toBe("2026-06-02T09:15");
    expect(screen.queryByTestId("call-picker-panel")).toBeNull();
    // The keyboard opens it too: Enter in the field.
    fireEvent.keyDown(field("call").getByRole("textbox"), { key: "Enter" });
    expect(screen.getByTestId("call-picker-panel")).toBeTruthy();
  });

  it("clear a typed signature to null", () => {
    const { values } = renderDocument('<Input.Signature name="sig" label="Signature" />');
    fireEvent.click(field("sig").getByTestId("SignatureInput.Mode.text"));
    const clear = field("sig").getByTestId("SignatureInput.Clear");
    type(field("sig").getByTestId("SignatureInput.Text"), "Ada Lovelace");
    expect(values().sig).toEqual({ paths: null, text: "Ada Lovelace", mode: "text" });
    fireEvent.click(clear);
    expect(values().sig).toBeNull();
    expect((field("sig").getByTestId("SignatureInput.Text") as HTMLInputElement).value).toBe("");
  });

  it("record a drawn stroke as a path once the pad is activated, and clear it", () => {
    const { values } = renderDocument('<Input.Signature name="sig" label="Signature" />');
    const pad = field("sig").getByTestId("SignatureInput.Pad");
    expect(field("sig").getByTestId("SignatureInput.Clear").getAttribute("aria-disabled")).toBe("true");
    fireEvent.click(field("sig").getByTestId("SignatureInput.Start"));
    expect(field("sig").queryByTestId("SignatureInput.Start")).toBeNull();
    fireEvent.pointerDown(pad, { clientX: 10, clientY: 20 });
    fireEvent.pointerMove(pad, { clientX: 30, clientY: 40 });
    fireEvent.pointerUp(pad);
    expect(values().sig).toEqual({ paths: ["M10 20 L30 40"], text: null, mode: "draw" });
    fireEvent.click(field("sig").getByTestId("SignatureInput.Clear"));
    expect(values().sig).toBeNull();
    expect(pad.querySelectorAll("path")).toHaveLength(0);
  });

  it("store the colour picked in the sheet only when Select is pressed", async () => {
    const { values } = renderDocument('<Input.Color name="brand" label="Brand" value="#ff0000" />');
    fireEvent.click(field("brand").getByTestId("ColorInput.Trigger"));
    fireEvent.change(await screen.findByLabelText("Opacity"), { target: { value: "50" } });
    fireEvent.change(screen.getByLabelText("Hue"), { target: { value: "120" } });
    expect(values().brand).toBe("#ff0000");
    fireEvent.click(screen.getByTestId("ColorInput.Select"));
    expect(values().brand).toBe("#00ff0080");
  });

  it("keep a hidden field's value while it is hidden", () => {
    const { values } = renderDocument(
      '<Input.Checkbox name="more" label="More" />\n\n<Input.Text name="detail" label="Detail" value="kept" visibleWhen={{ more: true }} />',
    );
    expect(values().detail).toBe("kept");
    fireEvent.click(field("more").getByTestId("checkbox-input"));
    expect((field("detail").getByTestId("text-input") as HTMLInputElement).value).toBe("kept");
  });
});

describe("the signature pad", () => {
  it("locks the document's scrolling while a stroke is drawn", () => {
    const scrolling: boolean[] = [];
    render(
      <NextTamaguiProvider>
        <ScrollControlContext.Provider value={{ setScrollEnabled: (enabled) => scrolling.push(enabled) }}>
          <SignatureInput label="Signature" />
        </ScrollControlContext.Provider>
      </NextTamaguiProvider>,
    );
    fireEvent.click(screen.getByTestId("SignatureInput.Start"));
    const pad = screen.getByTestId("SignatureInput.Pad");
    fireEvent.pointerDown(pad, { clientX: 1, clientY: 1 });
    expect(scrolling).toEqual([false]);
    fireEvent.pointerMove(pad, { clientX: 2, clientY: 2 });
    fireEvent.pointerUp(pad);
    expect(scrolling).toEqual([false, true]);
  });
});

describe("a field in a document whose record changes", () => {
  it("keeps its own state: the blocks are not mounted again", () => {
    const { client } = createScriptedClient({});
    const view = (doc: { id: string; viewerInteractions: { nodes: { id: string; componentId: string; content: unknown }[] } }) => (
      <ApolloProvider client={client}>
        <NextTamaguiProvider>
          <MdxDocument doc={doc}>{'<Input.Date name="start" label="Start" />'}</MdxDocument>
        </NextTamaguiProvider>
      </ApolloProvider>
    );
    const { rerender } = render(view({ id: "d1", viewerInteractions: { nodes: [] } }));
    fireEvent.click(screen.getByTestId("start-trigger"));
    expect(screen.getByTestId("start-picker-panel")).toBeTruthy();
    // Saved progress arrives: the same document, a new record.
    rerender(view({ id: "d1", viewerInteractions: { nodes: [{ id: "p1", componentId: "__velkora_runtime__", content: {} }] } }));
    expect(screen.getByTestId("start-picker-panel")).toBeTruthy();
  });
});
