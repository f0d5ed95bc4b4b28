import { describe, expect, it } from "vitest";
import { defaultTrigger, normaliseTrigger, readTriggers, triggersPatch } from "./triggers";

describe("trigger normalisation", () => {
  it.each([
    { stored: {}, trigger: { action: "webhook", method: "POST", url: "" } },
    { stored: { action: "sms", url: "https://hooks.example/a" }, trigger: { action: "webhook", method: "POST", url: "https://hooks.example/a" } },
    { stored: { action: "webhook", method: "PUT", url: "https://x.example", to: "a@b.example" }, trigger: { action: "webhook", method: "PUT", url: "https://x.example" } },
    { stored: { action: "email", url: "https://x.example", method: "PUT" }, trigger: { action: "email", target: "docOwner" } },
    { stored: { action: "email", target: "custom" }, trigger: { action: "email", target: "custom", to: "" } },
    { stored: { action: "email", target: "docOwner", to: "a@b.example" }, trigger: { action: "email", target: "docOwner" } },
    { stored: { action: "pushNotification", target: "custom", to: "a@b.example" }, trigger: { action: "pushNotification", target: "docOwner" } },
    {
      stored: { action: "integration", provider: "Sheets", url: "x" },
      trigger: { action: "integration", connectionId: "", provider: "Sheets", resource: "" },
    },
    { stored: "webhook", trigger: { action: "webhook", method: "POST", url: "" } },
  ])("$stored → $trigger", ({ stored, trigger }) => {
    expect(normaliseTrigger(stored)).toEqual(trigger);
  });

  it("changing a webhook to email drops its address and method and targets the doc owner", () => {
    const webhook = normaliseTrigger({ action: "webhook", method: "PUT", url: "https://x.example" });
    expect(defaultTrigger("email")).toEqual({ action: "email", target: "docOwner" });
    expect(normaliseTrigger({ ...webhook, action: "email" })).toEqual({ action: "email", target: "docOwner" });
  });

  it("a list is read in normalised form, anything else holds none; an empty list removes the property", () => {
    expect(readTriggers([{ action: "email", target: "custom", to: "a@b.example" }, null])).toEqual([
      { action: "email", target: "custom", to: "a@b.example" },
      { action: "webhook", method: "POST", url: "" },
    ]);
    expect(readTriggers({ action: "email" })).toEqual([]);
    expect(triggersPatch([])).toEqual({ triggers: undefined });
  });
});
