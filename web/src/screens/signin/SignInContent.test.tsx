import { act, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { pageRouter } from "../../../tests/support/pageRouter";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { accessTokenAtom } from "@/data/session/clientSession";
import { SignInContent } from "./SignInContent";

beforeEach(() => {
  installFakeBridge();
});

describe("sign-in screen", () => {
  it.each([
    ["?redirect=%2Fdoc%2Fdesktop-route%3FdocId%3Dd1", "/doc/desktop-route?docId=d1"],
    ["?redirect=%2F%2Fevil.example%2F", "/library"],
    ["?redirect=docs", "/library"],
    ["", "/library"],
  ])("with %j, someone signed in goes straight on to %s", async (query, target) => {
    window.history.replaceState({}, "", `/signin/${query}`);
    renderShell(<SignInContent />, { signedIn: true });
    await vi.waitFor(() => expect(pageRouter.replace).toHaveBeenCalledWith(target));
    expect(screen.queryByTestId("DesktopBrowserSignIn")).toBeNull();
  });

  it("shows the panel to someone signed in who is asked to sign in again", async () => {
    window.history.replaceState({}, "", "/signin/?reauth=1&redirect=%2Fdocs");
    renderShell(<SignInContent />, { signedIn: true });
    expect(await screen.findByTestId("DesktopBrowserSignIn")).toBeTruthy();
    expect(pageRouter.replace).not.toHaveBeenCalled();
  });

  it("keeps the panel on screen while a sign-in completed on it goes on to the target", async () => {
    window.history.replaceState({}, "", "/signin/?redirect=%2Fdocs");
    const { store } = renderShell(<SignInContent />);
    expect(await screen.findByTestId("DesktopBrowserSignIn")).toBeTruthy();
    act(() => store.set(accessTokenAtom, { session: true, sub: "u1" }));
    await vi.waitFor(() => expect(pageRouter.replace).toHaveBeenCalledWith("/docs"));
    expect(screen.getByTestId("DesktopBrowserSignIn")).toBeTruthy();
  });

  it("shows the panel, titled, to someone signed out", async () => {
    window.history.replaceState({}, "", "/signin/");
    renderShell(<SignInContent />);
    expect(await screen.findByText("Continue in your browser")).toBeTruthy();
    expect(screen.getByText("Use your browser to sign in securely, then return to the Velkora desktop app.")).toBeTruthy();
    expect(document.title).toBe("Sign In - Velkora");
  });
});
