import { act, render, screen } from "@testing-library/react";
import { useAtomValue } from "jotai";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "../theme/NextTamaguiProvider";
import { Alert } from "./Alert";
import { AppProvider } from "./AppProvider";
import { accessTokenAtom } from "./session";
import { Toast } from "./Toast";

function TokenProbe() {
  return <span data-testid="token">{useAtomValue(accessTokenAtom) ?? "none"}</span>;
}

describe("AppProvider", () => {
  it("seeds the session, and hosts the alert and the toast after the screens", async () => {
    render(
      <NextTamaguiProvider>
        <AppProvider initialSession="token-1">
          <TokenProbe />
        </AppProvider>
      </NextTamaguiProvider>,
    );
    expect(screen.getByTestId("token").textContent).toBe("token-1");
    act(() => Toast.show("Saved"));
    expect(screen.getByTestId("ToastRoot.Title").textContent).toBe("Saved");
    act(() => Alert.alert("Sign out?"));
    expect(await screen.findByText("Sign out?")).toBeTruthy();
  });

  it("starts without a session", () => {
    render(
      <NextTamaguiProvider>
        <AppProvider>
          <TokenProbe />
        </AppProvider>
      </NextTamaguiProvider>,
    );
    expect(screen.getByTestId("token").textContent).toBe("none");
  });
});
