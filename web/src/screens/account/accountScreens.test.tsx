import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { programVersion } from "../../../tests/support/programVersion";
import { ADVANCED_HOLD_MS, SettingsScreen } from "./SettingsScreen";
import { UpdateUserScreen } from "./UpdateUserScreen";
import { ViewerAccountScreen } from "./ViewerAccountScreen";

const viewer = { __typename: "User", id: "u1", name: "Ada Lovelace", username: "ada", email: "ada@example.test", phoneNumber: "351210000001", googleSub: "g-1", appleSub: null, avatar: null };

function typeInto(testID: string, text: string) {
  const field = screen.getByTestId(testID) as HTMLInputElement;
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: text } });
}

describe("account screens", { timeout: 120_000 }, () => {
  afterEach(() => vi.useRealTimers());

  it("the profile editor shows Save only for a real change, sends only the username, and refuses a taken one", async () => {
    const sent: unknown[] = [];
    renderShell(<UpdateUserScreen />, {
      signedIn: true,
      script: {
        ViewerEdit: () => ({ viewer }),
        UserUsername: ({ username }) => ({ user: username === "wren" ? { __typename: "User", id: "u2", username: "wren" } : null }),
        UpdateUser: ({ input }) => (sent.push(input), { updateUser: [{ ...viewer, ...(input as object[])[0] }] }),
      },
    });
    await screen.findByTestId("UpdateUserScreen.Input.Name");
    expect(screen.getByTestId("UpdateUserScreen.Row.Phone").textContent).toContain("+351 21 000 0001");
    expect(screen.getByTestId("UpdateUserScreen.Row.Google").textContent).toContain("Connected");
    expect(screen.getByTestId("UpdateUserScreen.Row.Apple").textContent).toContain("Connect");

    typeInto("UpdateUserScreen.Input.Name", "Ada L.");
    expect(screen.getByTestId("UpdateUserScreen.Save")).toBeTruthy();
    typeInto("UpdateUserScreen.Input.Name", "Ada Lovelace");
    expect(screen.queryByTestId("UpdateUserScreen.Save")).toBeNull();

    typeInto("UpdateUserScreen.Input.Username", "wren");
    expect(await screen.findByTestId("UpdateUserScreen.UsernameTaken", {}, { timeout: 3000 })).toBeTruthy();
    expect(screen.getByTestId("UpdateUserScreen.UsernameTaken").textContent).toBe("Username is already being used.");
    typeInto("UpdateUserScreen.Input.Username", "countess");
    await waitFor(() => expect(screen.queryByTestId("UpdateUserScreen.UsernameTaken")).toBeNull(), { timeout: 3000 });
    await waitFor(() => expect(screen.getByTestId("UpdateUserScreen.Save").getAttribute("aria-disabled")).toBeNull(), { timeout: 3000 });
    fireEvent.click(screen.getByTestId("UpdateUserScreen.Save"));
    await waitFor(() => expect(sent).toEqual([[{ username: "countess" }]]));
    expect(await screen.findByText("User updated")).toBeTruthy();
  });

  it("the hub counts the viewer's docs and people, and names a paid plan", async () => {
    renderShell(<ViewerAccountScreen />, {
      signedIn: true,
      script: {
        ViewerAccount: () => ({
          viewer: {
            ...viewer,
            usage: { __typename: "Usage", limits: { __typename: "UsageLimits", servicePlan: "team_yearly", dailyLimit: 250, monthlyLimit: 5000 } },
            followers: { __typename: "UserConnection", totalCount: 1 },
            following: { __typename: "UserConnection", totalCount: 4 },
            docs: { __typename: "DocConnection", totalCount: 12 },
            organizations: { __typename: "UserConnection", nodes: [] },
          },
        }),
      },
    });
    expect((await screen.findByTestId("ViewerAccountScreen.Row.UserDetail")).textContent).toBe("12 docs");
    expect(screen.getByTestId("ViewerAccountScreen.Row.UserFollowers").textContent).toBe("1 follower");
    expect(screen.getByTestId("ViewerAccountScreen.Row.UserFollowing").textContent).toBe("4 following");
    expect(screen.getByTestId("ViewerAccountScreen.Row.Subscribe").textContent).toContain("Team plan");
    expect(screen.getByTestId("ViewerAccountScreen.Row.CreateOrganization")).toBeTruthy();
    expect(screen.queryByTestId("ViewerAccountScreen.Row.SignIn")).toBeNull();
  });

  it("a short press on Version does nothing; holding it asks to enter advanced mode", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    renderShell(<SettingsScreen />, { signedIn: true });
    const version = screen.getByTestId("SettingsScreen.Row.Advanced");
    expect(version.textContent).toContain(programVersion());
    fireEvent.pointerDown(version);
    await act(() => vi.advanceTimersByTimeAsync(ADVANCED_HOLD_MS - 500));
    fireEvent.pointerUp(version);
    await act(() => vi.advanceTimersByTimeAsync(ADVANCED_HOLD_MS));
    expect(screen.queryByText("Enter Advanced Mode?")).toBeNull();
    fireEvent.pointerDown(version);
    await act(() => vi.advanceTimersByTimeAsync(ADVANCED_HOLD_MS));
    expect(await screen.findByText("Enter Advanced Mode?")).toBeTruthy();
    expect(screen.getByTestId("SettingsScreen.Row.Logout")).toBeTruthy();
  });
});
