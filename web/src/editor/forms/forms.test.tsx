import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { Counter, Slider } from "./input";
import SubmitForm from "./submit";

describe("what the forms write", () => {
  it("moves a slider's value and range to the names the block reads, dropping the old ones", () => {
    const onChange = vi.fn();
    render(<Slider minValue={10} maxValue={40} initialValue={30} onChange={onChange} />);
    const slider = screen.getByTestId("InputForm.Slider") as HTMLInputElement;
    expect([slider.min, slider.max, slider.value]).toEqual(["10", "40", "30"]);
    fireEvent.change(slider, { target: { value: "35" } });
    expect(onChange).toHaveBeenLastCalledWith({ minValue: undefined, maxValue: undefined, initialValue: undefined, value: 35 });
  });

  it("writes a slider's range from its personalization, unreadable entries as the defaults", () => {
    const onChange = vi.fn();
    const Personalization = Slider.Personalization!;
    render(<Personalization onChange={onChange} />);
    fireEvent.change(screen.getByTestId("InputForm.Input.MaxValue"), { target: { value: "x" } });
    expect(onChange).toHaveBeenLastCalledWith(expect.objectContaining({ minimum: 0, maximum: 100 }));
    fireEvent.change(screen.getByTestId("InputForm.Input.MinValue"), { target: { value: "2.5" } });
    expect(onChange).toHaveBeenLastCalledWith(expect.objectContaining({ minimum: 2.5 }));
  });

  it("keeps a counter within the block's own range of 0 to 10", () => {
    const onChange = vi.fn();
    render(<Counter value={10} onChange={onChange} />);
    expect((screen.getByTestId("InputForm.Counter.Plus") as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByTestId("InputForm.Counter.Minus"));
    expect(onChange).toHaveBeenLastCalledWith(expect.objectContaining({ value: 9 }));
  });

  it.each([
    [{ submit: "Send order", label: "Order" }, "Send order", { submit: "Send now" }],
    [{ label: "Order" }, "Order", { label: "Send now" }],
  ])("a submit button of %j shows %j and writes what it shows", (props, shown, patch) => {
    const onChange = vi.fn();
    render(<SubmitForm {...props} onChange={onChange} />);
    const field = screen.getByTestId("SubmitForm.Input.Label") as HTMLInputElement;
    expect(field.value).toBe(shown);
    fireEvent.change(field, { target: { value: "Send now" } });
    expect(onChange).toHaveBeenLastCalledWith(patch);
  });
});
