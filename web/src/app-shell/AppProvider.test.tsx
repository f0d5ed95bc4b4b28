import { act, render, screen } from "@testing-library/react";
import { useAtomValue } from "jotai";
import { describe, expect, it } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { Alert } from "@/feedback/Alert";
import { AppProvider } from "./AppProvider";
import { accessTokenAtom } from "@/data/session/clientSession";
import { Toast } from "@/feedback/Toast";

function TokenProbe() {
  const session = useAtomValue(accessTokenAtom);
  return <span data-testid="token">{session ? `signed in as ${session.sub ?? "?"}` : "none"}</span>;
}

// A JWT access token whose subject is user-1 (header and signature do not matter to the client).
const TOKEN = `e30.${btoa(JSON.stringify({ sub: "user-1" })).replace(/=+$/, "")}.sig`;

describe("AppProvider", () => {
  it("seeds the session, and hosts the alert and the toast after the screens", async () => {
    render(
      <NextTamaguiProvider>
        <AppProvider initialSession={TOKEN}>
          <TokenProbe />
        </AppProvider>
      </NextTamaguiProvider>,
    );
    expect(screen.getByTestId("token").textContent).toBe("signed in as user-1");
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
