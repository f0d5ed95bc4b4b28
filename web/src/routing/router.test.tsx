import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../tests/support/fakeBridge";
import { pageRouter, setPageParams } from "../../tests/support/pageRouter";
import { HISTORY_INDEX_KEY, retainDesktopHistory } from "./desktopHistory";
import { addLeaveGuard } from "./leaveGuard";
import { useLocalSearchParams, useSegments } from "./params";
import { createFullPageRouter, INVALID_HISTORY_INDEX } from "./router";
import { useRouter } from "./useRouter";

let bridge: FakeBridge;
let inPage: ReturnType<typeof useRouter>;
function RouterProbe() {
  inPage = useRouter();
  return null;
}

beforeEach(() => {
  bridge = installFakeBridge({
    open_desktop_url: (args) => {
      if (!/^(https?|mailto|sms):/.test(String(args.url))) throw "External URL scheme is not allowed";
      return null;
    },
  });
  vi.spyOn(console, "warn").mockImplementation(() => {});
  window.history.replaceState(null, "", "/library/");
});
afterEach(() => vi.restoreAllMocks());

describe("in-page router", () => {
  it("navigates to resolved hrefs in the page and sends outside links to the default program", async () => {
    render(<RouterProbe />);
    await inPage.push({ pathname: "doc/[docId]", params: { docId: "abc" } });
    await inPage.replace("library");
    inPage.prefetch("explore");
    inPage.prefetch("https://velkora.com");
    await inPage.navigate("https://velkora.com/help");
    await inPage.push("javascript:alert(1)");
    expect(pageRouter.push.mock.calls).toEqual([["/doc/desktop-route?docId=abc"]]);
    expect(pageRouter.replace.mock.calls).toEqual([["/library"]]);
    expect(pageRouter.prefetch.mock.calls).toEqual([["/explore"]]);
    expect(bridge.callsOf("open_desktop_url")).toEqual([{ url: "https://velkora.com/help" }, { url: "javascript:alert(1)" }]);
    expect(console.warn).toHaveBeenCalledWith("Could not open javascript:alert(1): External URL scheme is not allowed");
    expect(window.location.pathname).toBe("/library");
  });

  it("asks the leave guards first and stays when one says no", async () => {
    render(<RouterProbe />);
    const asked: (string | null)[] = [];
    let answer = false;
    const remove = addLeaveGuard((target) => (asked.push(target), answer));
    await inPage.push("docs");
    await inPage.back();
    answer = true;
    await inPage.push("docs");
    remove();
    expect(asked).toEqual(["/docs", null, "/docs"]);
    expect(pageRouter.push.mock.calls).toEqual([["/docs"]]);
    expect(pageRouter.back).not.toHaveBeenCalled();
  });

  it("sets and removes query parameters in place, keeping the entry", () => {
    const release = retainDesktopHistory();
    window.history.replaceState({ tree: 1 }, "", "/docs/?userId=a&q=old");
    render(<RouterProbe />);
    const length = window.history.length;
    inPage.setParams({ q: "new words", userId: undefined, path: ["a", "b"] });
    expect(window.location.pathname + window.location.search).toBe("/docs/?q=new+words&path=a%2Fb");
    expect(window.history.length).toBe(length);
    expect(window.history.state).toMatchObject({ tree: 1, [HISTORY_INDEX_KEY]: expect.any(Number) });
    release();
  });

  it.each([[-1], [1.5], ["length"]])("refuses to pop to position %j", (position) => {
    render(<RouterProbe />);
    const index = position === "length" ? window.history.length : (position as number);
    expect(() => inPage.popTo(index)).toThrow(INVALID_HISTORY_INDEX);
  });

  it("pops to an earlier position", async () => {
    const release = retainDesktopHistory();
    window.history.pushState(null, "", "/a/");
    window.history.pushState(null, "", "/b/");
    render(<RouterProbe />);
    const index = (window.history.state as Record<string, number>)[HISTORY_INDEX_KEY];
    const popped = new Promise((resolve) => window.addEventListener("popstate", resolve, { once: true }));
    await inPage.popTo(index - 2);
    await popped;
    expect(window.location.pathname).toBe("/library/");
    release();
  });
});

describe("full-page router", () => {
  it("loads pages of the program and never hands an outside link to the window", async () => {
    const loader = { assign: vi.fn(), replace: vi.fn() };
    const fullPage = createFullPageRouter(() => loader);
    fullPage.push({ pathname: "doc/[docId]/update", params: { docId: "d" } });
    fullPage.replace("signin");
    fullPage.navigate("https://velkora.com/pricing");
    fullPage.push("javascript:alert(1)");
    fullPage.push("data:text/html,<script>1</script>");
    await vi.waitFor(() => expect(bridge.callsOf("open_desktop_url")).toHaveLength(3));
    expect(loader.assign.mock.calls).toEqual([["/doc/desktop-route/update?docId=d"]]);
    expect(loader.replace.mock.calls).toEqual([["/signin"]]);
  });
});

describe("route parameters", () => {
  function ParamsProbe() {
    const params = useLocalSearchParams();
    const segments = useSegments();
    return <span data-testid="params">{JSON.stringify({ params, segments })}</span>;
  }
  const shown = () => JSON.parse(screen.getByTestId("params").textContent!);

  it("overlays the page's path parameters with the query and follows in-place changes", async () => {
    const release = retainDesktopHistory();
    setPageParams({ docId: "desktop-route", pagePath: ["desktop-route"] });
    window.history.replaceState(null, "", "/doc/desktop-route/desktop-route/?docId=abc&tab=2");
    render(
      <>
        <RouterProbe />
        <ParamsProbe />
      </>,
    );
    expect(shown()).toEqual({
      params: { docId: "abc", pagePath: ["desktop-route"], tab: "2" },
      segments: ["doc", "desktop-route", "desktop-route"],
    });
    await act(async () => inPage.setParams({ pagePath: ["intro", "setup"], tab: undefined }));
    expect(shown().params).toEqual({ docId: "abc", pagePath: "intro/setup" });
    release();
  });
});
