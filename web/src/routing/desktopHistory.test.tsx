import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HISTORY_INDEX_KEY, readHistoryIndex, useDesktopHistory } from "./desktopHistory";

function HistoryProbe() {
  const { canGoBack, canGoForward } = useDesktopHistory();
  return <span data-testid="history">{`${canGoBack ? "back" : "-"} ${canGoForward ? "forward" : "-"}`}</span>;
}

const shown = () => screen.getByTestId("history").textContent;
const popped = () => new Promise<void>((resolve) => window.addEventListener("popstate", () => resolve(), { once: true }));
async function step(move: () => void) {
  await act(async () => {
    const done = popped();
    move();
    await done;
  });
}
async function navigate(move: () => void) {
  await act(async () => move());
}

beforeEach(() => {
  window.history.replaceState(null, "", "/library/");
});

describe("readHistoryIndex", () => {
  it.each([
    [{ [HISTORY_INDEX_KEY]: 3, idx: 9 }, 3],
    [{ idx: 2 }, 2],
    [{ idx: -1 }, 0],
    [{ [HISTORY_INDEX_KEY]: 1.5 }, 0],
    [null, 0],
    ["text", 0],
  ])("%j is %d", (state, index) => {
    expect(readHistoryIndex(state)).toBe(index);
  });
});

describe("desktop history", () => {
  let unmount = () => {};
  afterEach(() => unmount());

  it("enables forward after going back, and a new page after going back disables it again", async () => {
    ({ unmount } = render(<HistoryProbe />));
    const start = readHistoryIndex(window.history.state);
    await navigate(() => window.history.pushState({ page: 1 }, "", "/docs/"));
    await navigate(() => window.history.pushState({ page: 2 }, "", "/explore/"));
    expect(window.history.state).toEqual({ page: 2, [HISTORY_INDEX_KEY]: start + 2 });
    expect(shown()).toBe("back -");

    await step(() => window.history.back());
    expect(window.history.state).toEqual({ page: 1, [HISTORY_INDEX_KEY]: start + 1 });
    expect(shown()).toBe("back forward");

    await navigate(() => window.history.pushState(null, "", "/settings/"));
    expect(readHistoryIndex(window.history.state)).toBe(start + 2);
    expect(shown()).toBe("back -");
  });

  it("keeps the entry's index on replace, copying the state it is given", async () => {
    ({ unmount } = render(<HistoryProbe />));
    await navigate(() => window.history.pushState(null, "", "/docs/"));
    const index = readHistoryIndex(window.history.state);
    const state = { tree: "x" };
    await navigate(() => window.history.replaceState(state, "", "/docs/?userId=a"));
    expect(window.history.state).toEqual({ tree: "x", [HISTORY_INDEX_KEY]: index });
    expect(state).toEqual({ tree: "x" });
    await navigate(() => window.history.replaceState({ [HISTORY_INDEX_KEY]: index - 1 }, ""));
    expect(readHistoryIndex(window.history.state)).toBe(index - 1);
  });

  it("coalesces the updates of one turn into one notification", async () => {
    const renders = vi.fn();
    function Counting() {
      renders(useDesktopHistory().canGoBack);
      return null;
    }
    ({ unmount } = render(<Counting />));
    renders.mockClear();
    await navigate(() => {
      window.history.pushState(null, "", "/a/");
      window.history.pushState(null, "", "/b/");
      window.history.replaceState(null, "", "/c/");
    });
    expect(renders).toHaveBeenCalledTimes(1);
  });

  it("forgets the maximum on a reload but keeps the entries' indexes", async () => {
    ({ unmount } = render(<HistoryProbe />));
    await navigate(() => window.history.pushState(null, "", "/a/"));
    await navigate(() => window.history.pushState(null, "", "/b/"));
    await step(() => window.history.back());
    expect(shown()).toBe("back forward");
    unmount();

    vi.resetModules();
    const reloaded = await import("./desktopHistory");
    function Reloaded() {
      const { canGoBack, canGoForward } = reloaded.useDesktopHistory();
      return <span data-testid="history">{`${canGoBack ? "back" : "-"} ${canGoForward ? "forward" : "-"}`}</span>;
    }
    // A reload keeps the entries (and their stamps) and starts the page's modules afresh.
    ({ unmount } = render(<Reloaded />));
    await act(async () => {});
    expect(shown()).toBe("back -");
  });

  it("restores the browser's functions when the last user unmounts", () => {
    const push = window.history.pushState;
    const first = render(<HistoryProbe />);
    const second = render(<HistoryProbe />);
    expect(window.history.pushState).not.toBe(push);
    first.unmount();
    expect(window.history.pushState).not.toBe(push);
    second.unmount();
    expect(window.history.pushState).toBe(push);
  });
});
