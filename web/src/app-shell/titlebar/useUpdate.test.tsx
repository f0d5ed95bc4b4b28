import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { useUpdate } from "./useUpdate";

const update = { rid: 7, currentVersion: "1.14.5+423", version: "1.15.0+430", date: null, body: null, rawJson: {} };
let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge({ "plugin:resources|close": { value: null } });
});

const commands = () => bridge.calls.map((call) => call.cmd).filter((cmd) => cmd !== "plugin:resources|close");

describe("the update button's flow", () => {
  it.each([
    ["no update", { value: null }],
    ["a failed check", { error: "Could not fetch a valid release JSON from the remote" }],
  ])("%s offers nothing and says nothing", async (_name, answer) => {
    bridge.answer("plugin:updater|check", answer);
    const { result } = renderHook(() => useUpdate());
    await waitFor(() => expect(bridge.callsOf("plugin:updater|check")).toHaveLength(1));
    await act(async () => {});
    expect(result.current.state).toBeNull();
  });

  it("checks once without options, installs through a channel and restarts", async () => {
    bridge.answer("plugin:updater|check", { value: update });
    bridge.answer("plugin:updater|download_and_install", { value: null });
    bridge.answer("plugin:process|restart", { value: null });
    const { result, rerender } = renderHook(() => useUpdate());
    await waitFor(() => expect(result.current.state).toBe("available"));
    rerender();
    expect(bridge.callsOf("plugin:updater|check")).toEqual([{}]);

    act(() => result.current.install());
    expect(result.current.state).toBe("installing");
    await waitFor(() => expect(bridge.callsOf("plugin:process|restart")).toHaveLength(1));
    const [install] = bridge.callsOf("plugin:updater|download_and_install");
    expect(install).toEqual({ onEvent: expect.stringMatching(/^__CHANNEL__:\d+$/), rid: 7 });
    expect(commands()).toEqual(["plugin:updater|check", "plugin:updater|download_and_install", "plugin:process|restart"]);
  });

  it.each([
    ["the installation", "plugin:updater|download_and_install"],
    ["the restart", "plugin:process|restart"],
  ])("a failure of %s shows the retry state, and a retry runs the whole installation again", async (_name, failing) => {
    bridge.answer("plugin:updater|check", { value: update });
    bridge.answer("plugin:updater|download_and_install", { value: null });
    bridge.answer("plugin:process|restart", { value: null });
    bridge.answer(failing, { error: "The signature verification failed" });
    const { result } = renderHook(() => useUpdate());
    await waitFor(() => expect(result.current.state).toBe("available"));

    act(() => result.current.install());
    await waitFor(() => expect(result.current.state).toBe("error"));
    bridge.answer(failing, { value: null });
    act(() => result.current.install());
    await waitFor(() => expect(bridge.callsOf("plugin:process|restart").length).toBeGreaterThan(failing === "plugin:process|restart" ? 1 : 0));
    expect(bridge.callsOf("plugin:updater|download_and_install")).toHaveLength(2);
  });

  it("ignores presses while installing", async () => {
    bridge.answer("plugin:updater|check", { value: update });
    let finish!: () => void;
    bridge.answer("plugin:updater|download_and_install", () => new Promise<null>((resolve) => (finish = () => resolve(null))));
    bridge.answer("plugin:process|restart", { value: null });
    const { result } = renderHook(() => useUpdate());
    await waitFor(() => expect(result.current.state).toBe("available"));
    act(() => result.current.install());
    await waitFor(() => expect(bridge.callsOf("plugin:updater|download_and_install")).toHaveLength(1));
    act(() => result.current.install());
    finish();
    await waitFor(() => expect(bridge.callsOf("plugin:process|restart")).toHaveLength(1));
    expect(bridge.callsOf("plugin:updater|download_and_install")).toHaveLength(1);
  });

  it("releases the update record when the button goes away", async () => {
    bridge.answer("plugin:updater|check", { value: update });
    const { result, unmount } = renderHook(() => useUpdate());
    await waitFor(() => expect(result.current.state).toBe("available"));
    unmount();
    await waitFor(() => expect(bridge.callsOf("plugin:resources|close")).toEqual([{ rid: 7 }]));
  });

  it("releases an update record that arrives after the button went away", async () => {
    let answer!: (value: typeof update) => void;
    bridge.answer("plugin:updater|check", () => new Promise((resolve) => (answer = resolve)));
    const { unmount } = renderHook(() => useUpdate());
    await waitFor(() => expect(bridge.callsOf("plugin:updater|check")).toHaveLength(1));
    unmount();
    answer(update);
    await waitFor(() => expect(bridge.callsOf("plugin:resources|close")).toEqual([{ rid: 7 }]));
  });
});
