import { render, screen } from "@testing-library/react";
import { Text, TextInput } from "react-native";
import { describe, expect, it } from "vitest";
import { BlurView } from "./blur";
import { KeyboardAwareScrollView, KeyboardController, KeyboardEvents, KeyboardProvider, useKeyboardState } from "./keyboard";

function KeyboardProbe() {
  const height = useKeyboardState((state) => state.height);
  const state = useKeyboardState();
  return <Text testID="probe">{JSON.stringify({ height, isVisible: state.isVisible, type: state.type })}</Text>;
}

describe("keyboard substitutes", () => {
  it("draw their children as plain views and report no keyboard", async () => {
    render(
      <KeyboardProvider>
        <KeyboardAwareScrollView bottomOffset={40} extraKeyboardSpace={10} testID="scroll">
          <TextInput testID="field" />
          <KeyboardProbe />
        </KeyboardAwareScrollView>
      </KeyboardProvider>,
    );
    expect(screen.getByTestId("scroll").getAttribute("bottomoffset")).toBeNull();
    expect(JSON.parse(screen.getByTestId("probe").textContent!)).toEqual({ height: 0, isVisible: false, type: "default" });

    const field = screen.getByTestId("field") as HTMLInputElement;
    field.focus();
    expect(document.activeElement).toBe(field);
    await KeyboardController.dismiss();
    expect(document.activeElement).not.toBe(field);

    expect(KeyboardController.isVisible()).toBe(false);
    expect(KeyboardController.state()).toMatchObject({ appearance: "light", duration: 0, height: 0, target: -1, type: "default" });
    expect(() => KeyboardEvents.addListener("keyboardWillShow", () => {}).remove()).not.toThrow();
  });
});

describe("BlurView", () => {
  it.each([
    [{ blurType: "light" }, "blur(10px)", "rgba(255,255,255,0.5)"],
    [{ blurAmount: 4 }, "blur(4px)", "rgba(0,0,0,0.5)"],
    [{ blurType: "chromeMaterial", blurAmount: 20 }, "blur(20px)", "rgba(0,0,0,0)"],
  ])("%j", (props, filter, background) => {
    render(<BlurView testID="blur" {...props} />);
    const style = getComputedStyle(screen.getByTestId("blur"));
    expect(style.backdropFilter || screen.getByTestId("blur").style.backdropFilter).toBe(filter);
    expect(style.backgroundColor.replace(/\s/g, "")).toBe(background);
  });
});
