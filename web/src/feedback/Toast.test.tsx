import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { Toast } from "./Toast";

const hidden = () => screen.getByTestId("ToastRoot").getAttribute("aria-hidden") === "true";
const title = () => screen.queryByTestId("ToastRoot.Title")?.textContent;
const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers();
  render(
    <NextTamaguiProvider>
      <Toast />
    </NextTamaguiProvider>,
  );
});
afterEach(() => vi.useRealTimers());

describe("Toast", () => {
  it("starts hidden and hides itself four seconds after showing", () => {
    expect(hidden()).toBe(true);
    act(() => Toast.show("Doc deleted"));
    expect(hidden()).toBe(false);
    expect(title()).toBe("Doc deleted");
    advance(3999);
    expect(hidden()).toBe(false);
    advance(1);
    expect(hidden()).toBe(true);
  });

  it("replaces a visible toast and restarts its timer", () => {
    act(() => Toast.show("First", { subTitle: "one" }));
    advance(3000);
    act(() => Toast.show("Second", { type: "error" }));
    expect(title()).toBe("Second");
    expect(screen.queryByTestId("ToastRoot.SubTitle")).toBeNull();
    advance(3999);
    expect(hidden()).toBe(false);
    advance(1);
    expect(hidden()).toBe(true);
  });

  it("honours its own duration, and without auto-hide stays until closed", () => {
    act(() => Toast.show("Quick", { duration: 500 }));
    advance(500);
    expect(hidden()).toBe(true);
    act(() => Toast.show("Saving", { type: "loading", autoHide: false }));
    advance(60_000);
    expect(hidden()).toBe(false);
    fireEvent.click(screen.getByTestId("ToastRoot.Close"));
    expect(hidden()).toBe(true);
  });

  it("runs its press handler and hides on request", () => {
    const onPress = vi.fn();
    act(() => Toast.show("Open it", { onPress, top: 80 }));
    fireEvent.click(screen.getByTestId("ToastRoot.Title"));
    expect(onPress).toHaveBeenCalledTimes(1);
    act(() => Toast.hide());
    expect(hidden()).toBe(true);
  });
});
