// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { DesktopSessionStatus } from "./clientSession";
import { createSessionLoop } from "./sessionLoop";

const signedIn: DesktopSessionStatus = { authenticated: true, attemptActive: false, expiresAt: 9, sub: "u1" };
const signedOut: DesktopSessionStatus = { authenticated: false, attemptActive: false, expiresAt: null };

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function loopWith(getStatus: () => Promise<DesktopSessionStatus>, refresh = vi.fn(async () => signedIn)) {
  const statuses: DesktopSessionStatus[] = [];
  const loop = createSessionLoop({ getStatus, refresh, onStatus: (status) => statuses.push(status) });
  return { loop, statuses, refresh };
}

describe("session loop", () => {
  it("retries a failing session_status after 1, 2, 4, 8, 16 and then 30 seconds, and starts over after a success", async () => {
    const times: number[] = [];
    let failures = 7;
    const getStatus = vi.fn(async () => {
      times.push(Date.now());
      if (failures-- > 0) throw "Session lock failed";
      return signedIn;
    });
    const { loop, statuses } = loopWith(getStatus);
    const start = Date.now();
    await loop.check();
    for (let i = 0; i < 7; i++) await vi.advanceTimersToNextTimerAsync();
    const gaps = times.slice(1).map((time, i) => (time - times[i]) / 1000);
    expect(gaps).toEqual([1, 2, 4, 8, 16, 30, 30]);
    expect(statuses).toEqual([signedIn]);
    expect(times[0]).toBe(start);
    failures = 1;
    await loop.check();
    await vi.advanceTimersToNextTimerAsync();
    expect((times.at(-1)! - times.at(-2)!) / 1000).toBe(1);
  });

  it("refreshes an unauthenticated status and keeps it when the refresh fails", async () => {
    const { loop, statuses, refresh } = loopWith(async () => signedOut);
    await loop.check();
    expect(statuses).toEqual([signedIn]);
    refresh.mockRejectedValueOnce("Desktop session is not authenticated");
    await loop.check();
    expect(statuses).toEqual([signedIn, signedOut]);
    expect(refresh).toHaveBeenCalledTimes(2);
  });

  it("drops a check that arrives while one runs, and does nothing once disposed", async () => {
    let release!: (status: DesktopSessionStatus) => void;
    const getStatus = vi.fn(() => new Promise<DesktopSessionStatus>((resolve) => (release = resolve)));
    const { loop, statuses } = loopWith(getStatus);
    const first = loop.check();
    await loop.check();
    expect(getStatus).toHaveBeenCalledTimes(1);
    loop.dispose();
    release(signedIn);
    await first;
    expect(statuses).toEqual([]);
    await loop.check();
    expect(getStatus).toHaveBeenCalledTimes(1);
  });

  it("checks on start and when the window gains focus while the page is visible", async () => {
    const getStatus = vi.fn(async () => signedIn);
    const { loop } = loopWith(getStatus);
    loop.start();
    await vi.waitFor(() => expect(getStatus).toHaveBeenCalledTimes(1));
    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    window.dispatchEvent(new Event("focus"));
    visibility.mockReturnValue("visible");
    window.dispatchEvent(new Event("focus"));
    await vi.waitFor(() => expect(getStatus).toHaveBeenCalledTimes(2));
    loop.dispose();
    window.dispatchEvent(new Event("focus"));
    await Promise.resolve();
    expect(getStatus).toHaveBeenCalledTimes(2);
    visibility.mockRestore();
  });
});
