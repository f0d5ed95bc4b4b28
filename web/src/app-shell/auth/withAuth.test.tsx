import { act, render, screen } from "@testing-library/react";
import { createStore, Provider as StateProvider } from "jotai";
import { describe, expect, it, vi } from "vitest";
import { pageRouter } from "../../../tests/support/pageRouter";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { accessTokenAtom } from "@/data/session/clientSession";
import { withAuth } from "./withAuth";

const Protected = withAuth(() => <p data-testid="Protected">reading</p>);

describe("withAuth", () => {
  it("draws nothing and stays while the session is unknown, then sends a signed-out reader to sign in", async () => {
    window.history.replaceState({}, "", "/doc/desktop-route/?docId=d1&pageId=p2");
    // Before the first session check.
    const store = createStore();
    render(
      <StateProvider store={store}>
        <Protected />
      </StateProvider>,
    );
    await act(async () => {});
    expect(screen.queryByTestId("Protected")).toBeNull();
    expect(pageRouter.replace).not.toHaveBeenCalled();

    act(() => store.set(accessTokenAtom, null));
    await vi.waitFor(() =>
      expect(pageRouter.replace).toHaveBeenCalledWith(
        `/signin?redirect=${encodeURIComponent("/doc/desktop-route/?docId=d1&pageId=p2")}`,
      ),
    );
    expect(screen.queryByTestId("Protected")).toBeNull();
  });

  it("draws the screen for someone signed in", async () => {
    window.history.replaceState({}, "", "/projects/");
    renderShell(<Protected />, { signedIn: true });
    expect(await screen.findByTestId("Protected")).toBeTruthy();
    expect(pageRouter.replace).not.toHaveBeenCalled();
  });
});
