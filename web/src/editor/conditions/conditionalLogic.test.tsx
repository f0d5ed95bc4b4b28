import { fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { useInputRegistration } from "@/documents/form/fieldRegistration";
import { parseMdxText } from "@/documents/mdx/mdxText";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { withConditionals } from "@/documents/runtime/withConditionals";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import {
  canHaveConditionalLogic,
  conditionalLogicPanelShown,
  conditionChanges,
  findNewCondition,
  toggleConditionalLogic,
  type LogicState,
} from "./conditionalLogic";
import { applyElementChanges } from "./elementText";
import { collectReferenceOptions, jsxElementsOf, referenceKindsFor, type ConditionOption } from "./referenceOptions";
import { buildConditionRules, getSupportedConditionEffects, makeRule } from "./rules";

const option = (value: string, componentName: string): ConditionOption =>
  ({ value, label: value, componentName, icon: null, element: null as never, fallback: false }) satisfies ConditionOption;

function logicState(overrides: Partial<LogicState> = {}): LogicState {
  return { componentName: "Input.Text", interactive: false, supportedEffects: ["visibleWhen", "requiredWhen", "disabledWhen"], options: [], rules: [], triggerCount: 0, ...overrides };
}

describe("new conditions", () => {
  it.each([
    { name: "the first option with its first value", options: [option("a", "Input.Text")], rules: [], condition: { a: true } },
    { name: "the next value once the first is taken", options: [option("a", "Input.Text")], rules: [makeRule({ a: true }, ["visibleWhen"])], condition: { a: false } },
    {
      name: "a presence source only has true, so the next option follows",
      options: [option("poll", "Poll"), option("b", "Input.Text")],
      rules: [makeRule({ poll: true }, ["visibleWhen"])],
      condition: { b: true },
    },
    {
      name: "none when every option and value is taken",
      options: [option("poll", "Poll")],
      rules: [makeRule({ poll: true }, ["visibleWhen"])],
      condition: null,
    },
  ])("$name", ({ options, rules, condition }) => {
    expect(findNewCondition(options, rules)).toEqual(condition);
  });
});

describe("the conditional-logic menu item", () => {
  it.each([
    { name: "an open panel closes", state: logicState(), open: true, toggle: { open: false } },
    { name: "existing rules open the panel as they are", state: logicState({ rules: [makeRule({ a: true }, ["visibleWhen"])] }), open: false, toggle: { open: true } },
    {
      name: "a field that can be shown writes its first condition",
      state: logicState({ options: [option("a", "Input.Text")] }),
      open: false,
      toggle: { open: true, properties: { visibleWhen: { a: true } } },
    },
    {
      name: "an interactive component without options starts with a default webhook",
      state: logicState({ componentName: "Poll", interactive: true }),
      open: false,
      toggle: { open: true, properties: { triggers: [{ action: "webhook", method: "POST", url: "" }] } },
    },
    { name: "nothing to condition on keeps it closed", state: logicState(), open: false, toggle: { open: false } },
  ])("$name", ({ state, open, toggle }) => {
    expect(toggleConditionalLogic(state, open)).toEqual(toggle);
  });
});

describe("whether a component can have conditional logic", () => {
  it.each([
    { name: "an interactive component always can", state: logicState({ componentName: "Poll", interactive: true }), can: true, shown: false },
    { name: "a field with something to refer to can", state: logicState({ options: [option("a", "Input.Text")] }), can: true, shown: false },
    { name: "a field with nothing to refer to cannot", state: logicState(), can: false, shown: false },
    { name: "a component without effects cannot, whatever exists", state: logicState({ supportedEffects: [], options: [option("a", "Input.Text")] }), can: false, shown: false },
    { name: "existing rules keep the panel", state: logicState({ rules: [makeRule({ gone: true }, ["visibleWhen"])] }), can: true, shown: true },
    { name: "an interactive component's last trigger removed closes it", state: logicState({ componentName: "Poll", interactive: true, triggerCount: 0 }), can: true, shown: false },
  ])("$name", ({ state, can, shown }) => {
    expect(canHaveConditionalLogic(state)).toBe(can);
    expect(conditionalLogicPanelShown(state, true)).toBe(shown);
  });
});

// A field and a note shaped like the real blocks, so that the reader's runtime decides what shows.
function TestField({ id, name, label }: { id?: string; name?: string; label?: string }) {
  const field = useInputRegistration({ id, name, label });
  return <input aria-label={label} value={typeof field.value === "string" ? field.value : ""} onChange={(event) => field.updateValue(event.target.value)} />;
}
const readerComponents = {
  Input: { Text: withConditionals(TestField, { preserveHidden: true }) },
  Callout: withConditionals(({ children }: { children?: ReactNode }) => <div data-testid="callout">{children}</div>),
} as unknown as ComponentMap;

/** The text after the editor made `Callout` show only once the reader typed into its first option. */
function conditionOnFirstOption(text: string, makeId: () => string) {
  const tree = parseMdxText(text);
  const callout = jsxElementsOf(tree).find((element) => element.name === "Callout")!;
  const { conditionOptions } = collectReferenceOptions(tree, callout, referenceKindsFor("Callout", { panelOpen: false, hasRulesOrTriggers: false }));
  const toggle = toggleConditionalLogic(
    logicState({ componentName: "Callout", supportedEffects: getSupportedConditionEffects("Callout"), options: conditionOptions }),
    false,
  );
  return applyElementChanges(text, conditionChanges(callout, toggle.properties!, conditionOptions, makeId))!;
}

function readerShowsNoteAfterTyping(text: string) {
  const view = render(
    <NextTamaguiProvider>
      <MdxDocument doc={null} components={readerComponents}>
        {text}
      </MdxDocument>
    </NextTamaguiProvider>,
  );
  const before = screen.queryByTestId("callout");
  fireEvent.change(screen.getByLabelText("City"), { target: { value: "Oslo" } });
  const after = screen.queryByTestId("callout")?.textContent ?? null;
  view.unmount();
  return { before, after };
}

describe("conditions on components without an id", () => {
  const text = '<Input.Text label="City" placeholder="Where?" />\n\n<Callout type="info">Ferry times</Callout>\n';

  it("the referenced field gets a real id and the condition names it", () => {
    const written = conditionOnFirstOption(text, () => "01JCITY");
    expect(written).toBe('<Input.Text label="City" placeholder="Where?" id="01JCITY" />\n\n<Callout type="info" visibleWhen={{"01JCITY":true}}>Ferry times</Callout>\n');
    const tree = parseMdxText(written);
    const callout = jsxElementsOf(tree).find((element) => element.name === "Callout")!;
    const options = collectReferenceOptions(tree, callout, { conditionOptions: true, dataOptions: false, inputVariables: false, sourceComponentOptions: false });
    expect(options.conditionOptions.map(({ value, fallback }) => ({ value, fallback }))).toEqual([{ value: "01JCITY", fallback: false }]);
  });

  it("the reader's runtime resolves the condition the editor wrote", () => {
    expect(readerShowsNoteAfterTyping(conditionOnFirstOption(text, () => "01JCITY"))).toEqual({ before: null, after: "Ferry times" });
  });

  it("the stand-in name alone would never match in the reader", () => {
    expect(readerShowsNoteAfterTyping(text.replace('type="info"', 'visibleWhen={{"velkoraRefInputText1":true}}'))).toEqual({ before: null, after: null });
  });

  it("a rule with the same stand-in twice gives one id", () => {
    const tree = parseMdxText(text);
    const [field, callout] = jsxElementsOf(tree);
    const { conditionOptions } = collectReferenceOptions(tree, callout, { conditionOptions: true, dataOptions: false, inputVariables: false, sourceComponentOptions: false });
    let next = 0;
    const changes = conditionChanges(callout, { visibleWhen: { velkoraRefInputText1: true }, disabledWhen: { velkoraRefInputText1: false } }, conditionOptions, () => `id${++next}`);
    expect(changes).toEqual([
      { element: callout, properties: { visibleWhen: { id1: true }, disabledWhen: { id1: false } } },
      { element: field, properties: { id: "id1" } },
    ]);
    expect(buildConditionRules(changes[0].properties, ["visibleWhen", "disabledWhen"])).toHaveLength(2);
  });
});
