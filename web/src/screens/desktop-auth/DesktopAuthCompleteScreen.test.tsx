import { screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { PRODUCT } from "@/settings/product";
import { sendBrowserTo } from "@/routing/browserNavigation";
import { DesktopAuthCompleteScreen } from "./DesktopAuthCompleteScreen";

vi.mock("@/routing/browserNavigation", () => ({ sendBrowserTo: vi.fn() }));

type Answer = { status: number; body?: unknown } | Error;
const PROVIDER = "https://api.example.test/oidc/auth?client_id=web";

let requests: { url: string; init?: RequestInit }[];
function website(session: Answer, sso: Answer = { status: 500 }) {
  requests = [];
  vi.stubGlobal("fetch", async (url: string, init?: RequestInit) => {
    requests.push({ url, init });
    const answer = url === "/api/auth/session" ? session : sso;
    if (answer instanceof Error) throw answer;
    return new Response(JSON.stringify(answer.body ?? {}), { status: answer.status });
  });
}

const status = () => screen.getByTestId("DesktopAuthCompleteScreen.Status").textContent;

beforeEach(() => vi.mocked(sendBrowserTo).mockClear());
afterEach(() => vi.unstubAllGlobals());

describe("desktop sign-in completion page", () => {
  it("brings the app forward and, with the website signed in too, says both are done", async () => {
    website({ status: 200, body: { authenticated: true } });
    renderShell(<DesktopAuthCompleteScreen />);
    await waitFor(() => expect(status()).toBe("Authentication is complete in the website and Velkora desktop app."));
    expect(vi.mocked(sendBrowserTo).mock.calls).toEqual([[PRODUCT.uriPrefix]]);
    expect(requests.map((r) => [r.url, r.init?.cache])).toEqual([["/api/auth/session", "no-store"]]);
    expect(screen.getByTestId("DesktopAuthCompleteScreen.OpenApp").getAttribute("href")).toBe(PRODUCT.uriPrefix);
    expect(screen.queryByTestId("DesktopAuthCompleteScreen.SignInWeb")).toBeNull();
    expect(document.title).toBe("Signed in to Velkora - Velkora");
  });

  it("starts the website's single sign-on when the website does not know the browser yet", async () => {
    website({ status: 200, body: { authenticated: false } }, { status: 200, body: { authorizationUrl: PROVIDER } });
    renderShell(<DesktopAuthCompleteScreen />);
    await waitFor(() => expect(vi.mocked(sendBrowserTo).mock.calls).toEqual([[PRODUCT.uriPrefix], [PROVIDER]]));
    const sso = requests[1]!;
    expect([sso.url, sso.init?.method, sso.init?.body]).toEqual(["/api/auth/sso", "POST", '{"redirect":"/desktop/auth/complete"}']);
    expect(status()).toBe("The desktop app is ready. Signing you in to the website too…");
  });

  it.each<[string, Answer, Answer?]>([
    ["the session check fails", { status: 503 }],
    ["the website cannot be reached", new TypeError("Failed to fetch")],
    ["single sign-on fails", { status: 200, body: { authenticated: false } }, { status: 500 }],
    ["single sign-on gives no URL", { status: 200, body: { authenticated: false } }, { status: 200, body: {} }],
  ])("offers the website's own sign-in when %s", async (_what, session, sso) => {
    website(session, sso);
    renderShell(<DesktopAuthCompleteScreen />);
    await waitFor(() => expect(status()).toBe("The desktop app is ready, but website sign-in could not be completed automatically."));
    expect(screen.getByTestId("DesktopAuthCompleteScreen.SignInWeb").getAttribute("href")).toBe(
      "/signin?redirect=%2Fdesktop%2Fauth%2Fcomplete",
    );
    expect(vi.mocked(sendBrowserTo).mock.calls).toEqual([[PRODUCT.uriPrefix]]);
  });
});
