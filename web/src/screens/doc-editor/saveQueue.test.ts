import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createSaveQueue } from "./saveQueue";

const after = (ms: number, outcome: "ok" | "fail", log: string[], name: string) => () =>
  new Promise<string>((resolve, reject) => {
    log.push(`start ${name}`);
    setTimeout(() => {
      log.push(`end ${name}`);
      if (outcome === "ok") resolve(name);
      else reject(new Error(`${name} failed`));
    }, ms);
  });

describe("save queue", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("runs a queued save after a failing one, never two at once", async () => {
    const log: string[] = [];
    const queue = createSaveQueue();
    const first = queue.run(after(1000, "fail", log, "first"));
    const second = queue.run(after(500, "ok", log, "second"));
    const firstOutcome = first.catch((error: Error) => error.message);
    expect(queue.busy).toBe(true);
    await vi.advanceTimersByTimeAsync(1000);
    expect(await firstOutcome).toBe("first failed");
    expect(log).toEqual(["start first", "end first", "start second"]);
    await vi.advanceTimersByTimeAsync(500);
    expect(await second).toBe("second");
    expect(log).toEqual(["start first", "end first", "start second", "end second"]);
    expect(queue.busy).toBe(false);
  });

  it("waitForSave waits for a save that starts while it waits", async () => {
    const log: string[] = [];
    const queue = createSaveQueue();
    void queue.run(after(100, "ok", log, "first"));
    let waited = false;
    const waiting = queue.waitForSave().then(() => {
      waited = true;
    });
    await vi.advanceTimersByTimeAsync(50);
    void queue.run(after(300, "ok", log, "second"));
    await vi.advanceTimersByTimeAsync(100);
    expect(waited).toBe(false);
    await vi.advanceTimersByTimeAsync(300);
    await waiting;
    expect(waited).toBe(true);
    expect(log.at(-1)).toBe("end second");
  });
});
