import { ApolloProvider } from "@apollo/client";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it } from "vitest";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { parseMdxText } from "@/documents/mdx/mdxText";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import type { ElementChange } from "./conditionalLogic";
import { ConditionalLogicPanel, toggleConditionalLogicFor, useConditionalLogic } from "./ConditionalLogicPanel";
import { applyElementChanges } from "./elementText";
import { jsxElementsOf } from "./referenceOptions";

/** Edits the logic of the last component of a text and shows the text it writes. */
function TextHost({ initial }: { initial: string }) {
  const [text, setText] = useState(initial);
  const tree = parseMdxText(text);
  const elements = jsxElementsOf(tree);
  const element = elements[elements.length - 1];
  return (
    <NextTamaguiProvider>
      <pre data-testid="text">{text}</pre>
      <ConditionalLogicPanel key={text} tree={tree} element={element} onChange={(changes) => setText(applyElementChanges(text, changes)!)} />
    </NextTamaguiProvider>
  );
}

const shownText = () => screen.getByTestId("text").textContent;
const lastLine = () => shownText()!.trim().split("\n").pop();
const control = (id: string) => screen.getByTestId(id).querySelector("input, select") ?? screen.getByTestId(id);

describe("the conditional-logic panel", () => {
  it("a poll in a condition shows its presence text in a fixed field and is stored as true", () => {
    render(<TextHost initial={'<Poll id="lunch" prompt="Lunch?" />\n\n<Input.Text id="why" visibleWhen={{"lunch":true}} />'} />);
    const value = control("JsxEditor.ConditionRule.0.When.0.Value") as HTMLInputElement;
    expect(value.value).toBe("Was answered");
    expect(value.disabled).toBe(true);
    // The poll's only value is taken by that rule: there is nothing left to add a rule for.
    expect(screen.queryByTestId("JsxEditor.ConditionRule.Add")).toBeNull();
  });

  it("typed false is stored as false; typed text as text", () => {
    render(<TextHost initial={'<Input.Checkbox id="agree" />\n\n<Input.Text id="why" visibleWhen={{"agree":true}} />'} />);
    fireEvent.change(control("JsxEditor.ConditionRule.0.When.0.Value"), { target: { value: "false" } });
    expect(lastLine()).toBe('<Input.Text id="why" visibleWhen={{"agree":false}} />');
    fireEvent.change(control("JsxEditor.ConditionRule.0.When.0.Value"), { target: { value: "yes" } });
    expect(lastLine()).toBe('<Input.Text id="why" visibleWhen={{"agree":"yes"}} />');
  });

  it("one record under two effects is one rule; its condition changes both; a requiredWhen rule drops the flag", () => {
    render(<TextHost initial={'<Input.Checkbox id="agree" />\n\n<Input.Number id="age" />\n\n<Input.Text id="why" required="true" visibleWhen={{"agree":true}} disabledWhen={{"agree":true}} />'} />);
    expect(screen.queryByTestId("JsxEditor.ConditionRule.1")).toBeNull();
    fireEvent.change(control("JsxEditor.ConditionRule.0.When.0.Key"), { target: { value: "age" } });
    expect(lastLine()).toBe('<Input.Text id="why" required="true" visibleWhen={{"age":true}} disabledWhen={{"age":true}} />');
    fireEvent.change(control("JsxEditor.ConditionRule.0.Then.1.Effect"), { target: { value: "requiredWhen" } });
    expect(lastLine()).toBe('<Input.Text id="why" visibleWhen={{"age":true}} requiredWhen={{"age":true}} />');
  });

  it("Add rule takes the next free condition and effect; removing the last condition removes the rule", () => {
    render(<TextHost initial={'<Input.Checkbox id="agree" />\n\n<Input.Text id="why" visibleWhen={{"agree":true}} />'} />);
    fireEvent.click(screen.getByTestId("JsxEditor.ConditionRule.Add"));
    expect(lastLine()).toBe('<Input.Text id="why" visibleWhen={{"agree":true}} requiredWhen={{"agree":false}} />');
    fireEvent.click(screen.getByTestId("JsxEditor.ConditionRule.Remove.1"));
    expect(lastLine()).toBe('<Input.Text id="why" visibleWhen={{"agree":true}} />');
    fireEvent.click(screen.getByTestId("JsxEditor.ConditionRule.0.When.0.Remove"));
    expect(lastLine()).toBe('<Input.Text id="why" />');
    expect(screen.queryByTestId("JsxEditor.ConditionalLogicView")).toBeNull();
  });

  it("a condition key whose component left the text stays, listed by its key", () => {
    render(<TextHost initial={'<Input.Text id="why" visibleWhen={{"gone":"x"}} />'} />);
    const key = control("JsxEditor.ConditionRule.0.When.0.Key") as HTMLSelectElement;
    expect([...key.options].map((option) => [option.value, option.textContent])).toEqual([["gone", "gone"]]);
  });

  it("an interactive component's actions: the event sentence, a changed action, and the panel gone with the last trigger", () => {
    render(<TextHost initial={'<Poll id="lunch" prompt="Lunch?" triggers={[{"action":"webhook","method":"PUT","url":"https://hooks.example/a"}]} />'} />);
    expect(screen.getByTestId("JsxEditor.ActionRule").textContent).toContain("This poll is answered");
    fireEvent.change(control("JsxEditor.Trigger.0.Action"), { target: { value: "email" } });
    expect(lastLine()).toBe('<Poll id="lunch" prompt="Lunch?" triggers={[{"action":"email","target":"docOwner"}]} />');
    fireEvent.click(screen.getByTestId("JsxEditor.Trigger.Remove.0"));
    expect(lastLine()).toBe('<Poll id="lunch" prompt="Lunch?" />');
    expect(screen.queryByTestId("JsxEditor.ConditionalLogicView")).toBeNull();
  });
});

/** A frame's menu item and panel over a text, as the editor shows them for the text's last component. */
function FrameHost({ initial, onText }: { initial: string; onText: (text: string) => void }) {
  const [text, setText] = useState(initial);
  const [open, setOpen] = useState(false);
  const tree = parseMdxText(text);
  const elements = jsxElementsOf(tree);
  const props = {
    tree,
    element: elements[elements.length - 1],
    onChange: (changes: ElementChange[]) => {
      const next = applyElementChanges(text, changes)!;
      setText(next);
      onText(next);
    },
  };
  const logic = useConditionalLogic(props, open);
  return (
    <NextTamaguiProvider>
      <button data-testid="menu" onClick={() => setOpen(toggleConditionalLogicFor(logic, open))} />
      {open ? <ConditionalLogicPanel key={text} {...props} /> : null}
    </NextTamaguiProvider>
  );
}

const hiddenByLayout = (element: Element) => {
  for (let node: Element | null = element; node; node = node.parentElement) if (getComputedStyle(node).display === "none") return true;
  return false;
};

describe("a condition written through the panel, read by the reader", () => {
  it("hides the field until the referenced checkbox is ticked", () => {
    let written = "";
    render(<FrameHost initial={'<Input.Checkbox label="Has a boat" />\n\n<Input.Text label="Boat name" />'} onText={(text) => (written = text)} />);
    fireEvent.click(screen.getByTestId("menu"));
    expect(screen.getByTestId("JsxEditor.ConditionRule.0")).toBeTruthy();
    const [checkbox, field] = written.split("\n\n");
    const id = /id="([0-9A-Z]{26})"/.exec(checkbox)?.[1];
    expect(id).toBeTruthy();
    expect(field).toBe(`<Input.Text label="Boat name" visibleWhen={{"${id}":true}} />`);
    cleanup();

    const { client } = createScriptedClient({});
    render(
      <ApolloProvider client={client}>
        <NextTamaguiProvider>
          <MdxDocument doc={{ id: "d1", viewerInteractions: { nodes: [] } }}>{written}</MdxDocument>
        </NextTamaguiProvider>
      </ApolloProvider>,
    );
    const boatName = screen.getByText("Boat name");
    expect(hiddenByLayout(boatName)).toBe(true);
    fireEvent.click(screen.getByTestId("checkbox-input"));
    expect(hiddenByLayout(boatName)).toBe(false);
  });
});
