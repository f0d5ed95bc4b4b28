// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { invoke, loadBridge } from "./client";
import { openDesktopUrl } from "@/desktop/commands";
import { BRIDGE_UNAVAILABLE_MESSAGE, BridgeUnavailableError } from "./internals";

describe("outside the desktop program", () => {
  it("fails clearly, and works once the bridge appears", async () => {
    await expect(loadBridge()).rejects.toBeInstanceOf(BridgeUnavailableError);
    await expect(openDesktopUrl("https://example.com")).rejects.toThrow(BRIDGE_UNAVAILABLE_MESSAGE);

    installFakeBridge({ ping: { value: "pong" } });
    await expect(invoke("ping")).resolves.toBe("pong");
  });
});
