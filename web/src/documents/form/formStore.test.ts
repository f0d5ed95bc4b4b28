import { describe, expect, it } from "vitest";
import { EMPTY_DATA_SET } from "./dataSet";
import { createDocumentFormStore } from "./formStore";
import { getBoundaryFieldScope, type SubmitRegistryEntry } from "./submitRegistry";
import { validateRequiredFields } from "./validation";

describe("form state", () => {
  it("registers a field once, stores its initial value only when it has none, and keeps values after unregistering", () => {
    const store = createDocumentFormStore({ email: "from@form" });
    store.registerComponent("email", true, "ignored");
    store.registerComponent("name", false, "Ada");
    store.registerComponent("name", false, "Grace");
    expect(store.getSnapshot()).toMatchObject({ componentOrder: ["email", "name"], required: { email: true }, values: { email: "from@form", name: "Ada" } });
    store.registerComponent("email", false);
    expect(store.getSnapshot().required.email).toBe(false);
    store.unregisterComponent("name");
    expect(store.getSnapshot()).toMatchObject({ componentOrder: ["email"], values: { name: "Ada" } });
    expect(store.getSnapshot().required).not.toHaveProperty("name");
  });

  it("renames a field with its place, flags, value, error, data and registry entries", () => {
    const store = createDocumentFormStore();
    store.registerComponent("a");
    store.registerComponent("old", true, 1);
    store.setError("old", "bad");
    store.registerData("old", { ...EMPTY_DATA_SET, status: "ready" });
    const order = store.createSubmitRegistryOrder();
    store.registerSubmitField("k", "old", order);
    store.registerSubmitBoundary("s", "send", store.createSubmitRegistryOrder());
    store.renameComponent("old", "new");
    expect(store.getSnapshot()).toMatchObject({
      componentOrder: ["a", "new"],
      required: { new: true },
      values: { new: 1 },
      errors: { new: "bad" },
      dataRegistry: { new: { status: "ready" } },
    });
    expect(store.getSubmitFieldScope("send")).toEqual(["new"]);
  });

  it("clears a field's error when it gets a value and all errors when values are populated", () => {
    const store = createDocumentFormStore();
    store.setError("a", "bad");
    store.setError("b", "bad");
    store.updateValue("a", "x");
    expect(store.getSnapshot().errors).toEqual({ a: null, b: "bad" });
    store.populateValues({ c: 3 });
    expect(store.getSnapshot()).toMatchObject({ errors: {}, values: { a: "x", c: 3 }, initialValues: { c: 3 } });
  });

  it("stores a data set only when it differs from the stored one", () => {
    const store = createDocumentFormStore();
    store.registerData("sales", { ...EMPTY_DATA_SET, rows: [{ a: 1 }], columns: ["a"], status: "ready" });
    const first = store.getSnapshot();
    store.registerData("sales", { ...EMPTY_DATA_SET, rows: [{ a: 1 }], columns: ["a"], status: "ready" });
    expect(store.getSnapshot()).toBe(first);
    store.registerData("sales", { ...EMPTY_DATA_SET, rows: [{ a: 2 }], columns: ["a"], status: "ready" });
    expect(store.getSnapshot().dataRegistry.sales.rows).toEqual([{ a: 2 }]);
  });

  it("names fields known by their label, numbered by registration", () => {
    const store = createDocumentFormStore();
    expect(store.getInputName("First name", null)).toBe("firstName");
    store.registerReference({ key: "one", componentName: "Input", properties: { label: "First name", name: null } });
    store.registerReference({ key: "two", componentName: "Input", properties: { label: "First name", name: null } });
    expect([store.getInputName("First name", null, "one"), store.getInputName("First name", null, "two")]).toEqual(["firstName", "firstName2"]);
    expect(store.getInputName("First name", "explicit", "two")).toBe("explicit");
    expect(store.getInputName("First name", null)).toBe("firstName3");
  });
});

const field = (key: string, name: string, order: number, active = true): SubmitRegistryEntry => ({ type: "field", key, name, order, active });
const boundary = (type: "submit" | "step", componentId: string, order: number): SubmitRegistryEntry => ({ type, key: `${type}-${componentId}`, componentId, order });

describe("boundary scopes", () => {
  const registry = [
    boundary("submit", "second", 6),
    field("f1", "name", 1),
    field("f2", "email", 2),
    boundary("step", "s1", 3),
    field("f3", "hidden", 4, false),
    boundary("submit", "first", 5),
    field("f4", "email", 7),
    field("f5", "note", 8),
    field("f6", "note", 9),
    boundary("submit", "third", 10),
  ];

  it.each([
    ["submit", "first", ["name", "email"]],
    ["submit", "second", []],
    ["submit", "third", ["email", "note"]],
    ["step", "s1", ["name", "email"]],
    ["submit", "unknown", []],
  ] as const)("the %s %s collects %j", (type, componentId, names) => {
    expect(getBoundaryFieldScope(registry, type, componentId)).toEqual(names);
  });
});

describe("required fields", () => {
  it.each([
    [null, false],
    [undefined, false],
    ["   ", false],
    [[], false],
    [0, true],
    [false, true],
    ["x", true],
    [["a"], true],
  ])("a required %j passes: %s", (value, passes) => {
    const errors: Record<string, string | null> = {};
    const valid = validateRequiredFields({ fieldNames: ["f", "optional"], required: { f: true }, values: { f: value }, setError: (name, error) => (errors[name] = error) });
    expect(valid).toBe(passes);
    expect(errors).toEqual({ f: passes ? null : "This field is required", optional: null });
  });
});
