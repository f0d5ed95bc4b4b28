// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { fakeBridgeInitScript } from "./support/fakeBridge";

describe("fake bridge for a real browser", () => {
  it("installs the injected page script over a fake native side that answers from its table", async () => {
    new Function(fakeBridgeInitScript({ session_status: { value: { signedIn: true } }, logout: { error: "Could not sign out" } }))();
    const bridge = window.__VELKORA_INTERNALS__!;
    await expect(bridge.invoke("session_status")).resolves.toEqual({ signedIn: true });
    await expect(bridge.invoke("logout")).rejects.toBe("Could not sign out");
    await expect(bridge.invoke("plugin:window|minimize")).rejects.toBe("Command plugin:window|minimize not found");
    const calls = (window as unknown as { __VELKORA_FAKE_NATIVE__: { calls: { cmd: string }[] } }).__VELKORA_FAKE_NATIVE__.calls;
    expect(calls.map((call) => call.cmd)).toEqual(["session_status", "logout", "plugin:window|minimize"]);
  });
});
