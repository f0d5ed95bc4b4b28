// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { createChannel, invoke, listen, resourceFor } from "./client";

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge();
});

describe("bridge client over the injected page script", () => {
  it("resolves with the JSON answer and rejects with the error text itself", async () => {
    bridge.answer("session_status", { value: { signedIn: false } });
    bridge.answer("logout", { error: "Could not sign out" });
    await expect(invoke("session_status")).resolves.toEqual({ signedIn: false });
    await expect(invoke("logout")).rejects.toBe("Could not sign out");
    await expect(invoke("Logout")).rejects.toBe("Command Logout not found");
    expect(bridge.calls.map((call) => call.cmd)).toEqual(["session_status", "logout", "Logout"]);
  });

  it("gives each answer to its own call when answers come back out of order", async () => {
    let releaseFirst!: (value: string) => void;
    bridge.answer("slow", () => new Promise((resolve) => (releaseFirst = resolve)));
    bridge.answer("fast", (args) => `fast ${String(args.n)}`);
    const order: string[] = [];
    const slow = invoke<string>("slow").then((value) => order.push(value));
    const fast = invoke<string>("fast", { n: 2 }).then((value) => order.push(value));
    await fast;
    releaseFirst("slow 1");
    await slow;
    expect(order).toEqual(["fast 2", "slow 1"]);
  });

  it.each([
    ["messages 2, 0, end, 1", [2, 0, "end", 1], [0, 1, 2]],
    ["an end marker before the last message waits for it", [0, "end", 2, 1], [0, 1, 2]],
    ["a repeated message is delivered once", [0, 0, 1, "end", 2], [0, 1, 2]],
  ])("a channel delivers in order: %s", async (_name, packets, delivered) => {
    const received: unknown[] = [];
    const channel = await createChannel<string>((message) => received.push(message));
    const closedAfter: boolean[] = [];
    for (const packet of packets) {
      bridge.sendToChannel(channel.id, packet === "end" ? { index: 3, end: true } : { index: packet as number, message: `m${packet}` });
      closedAfter.push(channel.closed);
    }
    expect(received).toEqual(delivered.map((index) => `m${index}`));
    expect(closedAfter.at(-1)).toBe(true);
    expect(closedAfter.slice(0, -1).every((closed) => !closed)).toBe(true);
    bridge.sendToChannel(channel.id, { index: 3, message: "late" });
    expect(received).toHaveLength(3);
  });

  it("passes a channel to a command as its reference", async () => {
    bridge.answer("plugin:updater|download_and_install", { value: null });
    const channel = await createChannel();
    await invoke("plugin:updater|download_and_install", { onEvent: channel, rid: 7 });
    expect(bridge.callsOf("plugin:updater|download_and_install")).toEqual([
      { onEvent: `__CHANNEL__:${channel.id}`, rid: 7 },
    ]);
  });

  it("closes a resource through the resources command", async () => {
    bridge.answer("plugin:resources|close", { value: null });
    const resource = await resourceFor(12);
    expect(resource.rid).toBe(12);
    await expect(resource.close()).resolves.toBeNull();
    expect(bridge.callsOf("plugin:resources|close")).toEqual([{ rid: 12 }]);
  });

  it("delivers native events to listeners until they stop listening", async () => {
    const payloads: unknown[] = [];
    const unlisten = await listen<{ action: string }>("velkora://desktop-menu", (event) => payloads.push(event.payload));
    bridge.emit("velkora://desktop-menu", { action: "new-doc" });
    bridge.emit("deep-link://new-url", ["velkora://x"]);
    await unlisten();
    bridge.emit("velkora://desktop-menu", { action: "reload" });
    expect(payloads).toEqual([{ action: "new-doc" }]);
    expect(bridge.callsOf("plugin:event|unlisten")).toEqual([{ event: "velkora://desktop-menu", eventId: 1 }]);
  });
});
