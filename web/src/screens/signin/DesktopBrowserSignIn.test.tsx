import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { pageRouter } from "../../../tests/support/pageRouter";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { accessTokenAtom } from "@/data/session/clientSession";
import { DesktopBrowserSignIn, SIGN_IN_POLL_MS } from "./DesktopBrowserSignIn";

const waiting = { authenticated: false, attemptActive: true, expiresAt: null };
const ended = { authenticated: false, attemptActive: false, expiresAt: null };
const signedIn = { authenticated: true, attemptActive: false, expiresAt: 4_102_444_800, sub: "u2" };
const COMPLETION_ERROR = "Sign-in could not be completed. Please try again.";

let bridge: FakeBridge;
let pollTimes: number[];
let inFlight: number;
let mostInFlight: number;

/** Answers `session_status` from the list (the last answer repeats), each answer taking `delayMs`. */
function statusSequence(answers: (object | Error)[], delayMs = 0) {
  pollTimes = [];
  inFlight = 0;
  mostInFlight = 0;
  bridge.answer("session_status", async () => {
    pollTimes.push(performance.now());
    mostInFlight = Math.max(mostInFlight, ++inFlight);
    await new Promise((resolve) => setTimeout(resolve, delayMs));
    inFlight--;
    const answer = answers[Math.min(pollTimes.length - 1, answers.length - 1)];
    if (answer instanceof Error) throw answer.message;
    return answer;
  });
}

function renderPanel() {
  return renderShell(<DesktopBrowserSignIn redirect="/docs?tab=mine" onExit={() => {}} />);
}

const button = () => screen.getByTestId("DesktopBrowserSignIn.OpenBrowser");
const press = () => fireEvent.click(button());
const settle = (ms: number) => act(() => new Promise((resolve) => setTimeout(resolve, ms)));

beforeEach(() => {
  bridge = installFakeBridge({ begin_auth: { value: { authUrl: "https://example.test/auth", callbackUrl: "http://127.0.0.1:1/oauth/callback" } } });
});

describe("desktop browser sign-in", () => {
  it("waits while the attempt runs, then signs in with the status and goes to the target", async () => {
    statusSequence([waiting, waiting, signedIn], 50);
    const { store } = renderPanel();
    expect(button().textContent).toBe("Continue in browser");
    press();
    expect(await screen.findByTestId("DesktopBrowserSignIn.Waiting")).toBeTruthy();
    expect(button().textContent).toBe("Browser sign-in opened");
    expect(button().getAttribute("aria-disabled")).toBe("true");
    await waitFor(() => expect(pageRouter.replace).toHaveBeenCalledWith("/docs?tab=mine"), { timeout: 3000 });
    expect(store.get(accessTokenAtom)).toEqual({ session: true, sub: "u2" });
    expect(bridge.callsOf("begin_auth")).toHaveLength(1);
    expect(pollTimes).toHaveLength(3);
    // The next check starts half a second after the previous one answered, never beside it.
    expect(mostInFlight).toBe(1);
    expect(pollTimes[1]! - pollTimes[0]!).toBeGreaterThanOrEqual(SIGN_IN_POLL_MS + 40);
  });

  it.each([
    ["the attempt ended without a session", [waiting, ended], 2],
    ["the status call failed", [waiting, new Error("Bridge unavailable")], 2],
  ])("shows the completion error and stops when %s", async (_what, answers, polls) => {
    statusSequence(answers);
    const { store } = renderPanel();
    press();
    expect((await screen.findByTestId("DesktopBrowserSignIn.Error", {}, { timeout: 3000 })).textContent).toBe(COMPLETION_ERROR);
    await settle(SIGN_IN_POLL_MS * 2);
    expect(pollTimes).toHaveLength(polls);
    expect(store.get(accessTokenAtom)).toBeNull();
    expect(button().textContent).toBe("Continue in browser");
  });

  it("shows the completion error when logging in on the page fails", async () => {
    statusSequence([signedIn]);
    const { client } = renderPanel();
    vi.spyOn(client, "clearStore").mockRejectedValueOnce(new Error("store busy"));
    press();
    expect((await screen.findByTestId("DesktopBrowserSignIn.Error")).textContent).toBe(COMPLETION_ERROR);
    expect(pageRouter.replace).not.toHaveBeenCalled();
  });

  it("says so when the sign-in had to keep an unreadable earlier session aside", async () => {
    statusSequence([{ ...signedIn, earlierSessionUnreadable: true }]);
    renderPanel();
    press();
    await waitFor(() => expect(pageRouter.replace).toHaveBeenCalledWith("/docs?tab=mine"));
    expect((await screen.findByTestId("ToastRoot.Title")).textContent).toBe(
      "Your earlier session could not be read. It was kept aside, and you are signed in again.",
    );
  });

  it("reports a browser that could not be opened, and pressing again starts a fresh attempt and poll", async () => {
    bridge.answer("begin_auth", { error: "Could not open the browser" });
    statusSequence([signedIn]);
    renderPanel();
    press();
    expect((await screen.findByTestId("DesktopBrowserSignIn.Error")).textContent).toBe(
      "Could not start browser sign-in. Check your browser and try again.",
    );
    expect(pollTimes).toHaveLength(0);
    bridge.answer("begin_auth", { value: { authUrl: "https://example.test/auth", callbackUrl: "http://127.0.0.1:1/oauth/callback" } });
    press();
    await waitFor(() => expect(pageRouter.replace).toHaveBeenCalledWith("/docs?tab=mine"));
    expect(bridge.callsOf("begin_auth")).toHaveLength(2);
    expect(pollTimes).toHaveLength(1);
  });

  it("after a completion error, pressing again starts a fresh attempt that can succeed", async () => {
    statusSequence([ended]);
    renderPanel();
    press();
    await screen.findByTestId("DesktopBrowserSignIn.Error");
    statusSequence([waiting, signedIn]);
    press();
    expect(await screen.findByTestId("DesktopBrowserSignIn.Waiting")).toBeTruthy();
    expect(screen.queryByTestId("DesktopBrowserSignIn.Error")).toBeNull();
    await waitFor(() => expect(pageRouter.replace).toHaveBeenCalledWith("/docs?tab=mine"), { timeout: 3000 });
    expect(bridge.callsOf("begin_auth")).toHaveLength(2);
    expect(pollTimes).toHaveLength(2);
  });

  it("stops polling when the panel goes away, and a late answer changes nothing", async () => {
    statusSequence([waiting, signedIn], SIGN_IN_POLL_MS);
    const { unmount, store } = renderPanel();
    press();
    await waitFor(() => expect(pollTimes).toHaveLength(1));
    unmount();
    await settle(SIGN_IN_POLL_MS * 3);
    expect(pollTimes).toHaveLength(1);
    expect(store.get(accessTokenAtom)).toBeNull();
    expect(pageRouter.replace).not.toHaveBeenCalled();
  });
});
