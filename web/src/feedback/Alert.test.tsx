import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { Alert } from "./Alert";

function renderHost() {
  render(
    <NextTamaguiProvider>
      <Alert />
    </NextTamaguiProvider>,
  );
}

describe("Alert", () => {
  it("shows the title, message and buttons, runs the pressed one and closes", async () => {
    renderHost();
    const cancel = vi.fn();
    const remove = vi.fn();
    act(() =>
      Alert.alert("Delete Doc?", "Are you sure you want to delete this doc? This action cannot be undone.", [
        { text: "Cancel", style: "cancel", onPress: cancel },
        { text: "Delete", style: "destructive", onPress: remove },
      ]),
    );
    expect(await screen.findByText("Delete Doc?")).toBeTruthy();
    expect(screen.getByText(/This action cannot be undone/)).toBeTruthy();
    expect(screen.getByTestId("Alert.Button.Cancel").textContent).toBe("Cancel");
    fireEvent.click(screen.getByTestId("Alert.Button.Confirm"));
    expect(remove).toHaveBeenCalledTimes(1);
    expect(cancel).not.toHaveBeenCalled();
    await waitFor(() => expect(screen.queryByText("Delete Doc?")).toBeNull());
  });

  it("stays open when the press lands outside it, and shows queued alerts in turn", async () => {
    renderHost();
    act(() => {
      Alert.alert("First");
      Alert.alert("Second", undefined, [{ text: "Done" }]);
    });
    expect(await screen.findByText("First")).toBeTruthy();
    fireEvent.pointerDown(document.body);
    fireEvent.click(document.body);
    expect(screen.getByText("First")).toBeTruthy();
    fireEvent.click(screen.getByText("OK"));
    expect(await screen.findByText("Second")).toBeTruthy();
    fireEvent.click(screen.getByText("Done"));
    await waitFor(() => expect(screen.queryByText("Second")).toBeNull());
  });
});
