import { describe, expect, it } from "vitest";
import { insertionAttributes, pickerInsertRequest, type InsertionContext } from "./componentInsertion";

const context = (timeZone: string | undefined): InsertionContext => ({ newId: () => "01J0000000000000000000ULID", timeZone: () => timeZone });

describe("what a component is inserted with", () => {
  it.each([
    ["Calendar", {}, "Europe/Vienna", { id: "01J0000000000000000000ULID", timezone: "Europe/Vienna", contributions: "off" }],
    ["Calendar", {}, undefined, { id: "01J0000000000000000000ULID", timezone: "UTC", contributions: "off" }],
    ["Calendar", { id: "c1", timezone: "Asia/Tokyo", contributions: "all" }, "UTC", { id: "c1", timezone: "Asia/Tokyo", contributions: "all" }],
    ["Board", {}, "UTC", { id: "01J0000000000000000000ULID", contributions: "author" }],
    ["Board", { id: "b1", contributions: "" }, "UTC", { id: "b1", contributions: "author" }],
    ["Poll", { id: "p1", multiple: true, options: ["A"] }, "UTC", { id: "p1", multiple: "true", options: '["A"]' }],
    ["Tabs", {}, "UTC", {}],
  ])("%s with %j", (name, props, timeZone, expected) => {
    expect(insertionAttributes(name, props, context(timeZone))).toEqual(expected);
  });

  it.each([
    ["Poll", { id: "01J0000000000000000000ULID" }],
    ["Question.Open", { id: "01J0000000000000000000ULID" }],
    ["Submit", { id: "01J0000000000000000000ULID" }],
    ["Board", {}],
    ["Input.Text", {}],
  ])("the picker asks for %s with %j", (name, props) => {
    expect(pickerInsertRequest(name, context("UTC"))).toEqual({ type: "updateComponent", componentName: name, props });
  });
});
