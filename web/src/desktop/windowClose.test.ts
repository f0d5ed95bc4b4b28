// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { finishBeforeWindowCloses, keepBeforeWindowCloses, WINDOW_CLOSE_WAIT_MS } from "./windowClose";

describe("finishing before the window closes", () => {
  afterEach(() => vi.useRealTimers());

  it("waits for every registered task, and no longer than the bound for one that never ends", async () => {
    vi.useFakeTimers();
    const done: string[] = [];
    const quick = finishBeforeWindowCloses(async () => void done.push("save"));
    const stuck = finishBeforeWindowCloses(() => new Promise(() => undefined));
    let answered = false;
    void window.__velkoraBeforeClose!().then(() => (answered = true));
    await vi.advanceTimersByTimeAsync(WINDOW_CLOSE_WAIT_MS - 1);
    expect({ done, answered }).toEqual({ done: ["save"], answered: false });
    await vi.advanceTimersByTimeAsync(1);
    expect(answered).toBe(true);
    quick();
    stuck();
  });

  it.each([
    ["once the tasks are done", async () => undefined, 0],
    ["once the bound passed when a task never ends", () => new Promise<undefined>(() => undefined), WINDOW_CLOSE_WAIT_MS],
  ])("runs the steps that keep the tasks' results last: %s", async (_name, other, waited) => {
    vi.useFakeTimers();
    const done: string[] = [];
    const keep = keepBeforeWindowCloses(async () => void done.push("store"));
    let finishSave = () => {};
    const save = finishBeforeWindowCloses(() => new Promise<void>((resolve) => (finishSave = resolve)).then(() => void done.push("save")));
    const slow = finishBeforeWindowCloses(other);
    let answered = false;
    void window.__velkoraBeforeClose!().then(() => (answered = true));
    await vi.advanceTimersByTimeAsync(10);
    expect(done).toEqual([]);
    finishSave();
    await vi.advanceTimersByTimeAsync(waited);
    expect({ done, answered }).toEqual({ done: ["save", "store"], answered: true });
    keep();
    save();
    slow();
  });

  it("answers at once when nothing is registered any more", async () => {
    const remove = finishBeforeWindowCloses(() => new Promise(() => undefined));
    remove();
    await expect(window.__velkoraBeforeClose!()).resolves.toBeUndefined();
  });
});
