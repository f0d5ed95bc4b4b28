import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { Button } from "./Button";
import { Dropdown } from "./Dropdown";
import { SearchBar } from "./SearchBar";
import { SegmentedControl } from "./SegmentedControl";
import { TextField, type TextFieldProps } from "./TextField";

const inKit = (ui: React.ReactNode) => render(<NextTamaguiProvider>{ui}</NextTamaguiProvider>);

function Field(props: Partial<TextFieldProps> & { received?: (text: string) => void }) {
  const [value, setValue] = useState("");
  const { received, ...rest } = props;
  return (
    <TextField
      testID="Field"
      value={value}
      onChangeText={(text) => {
        received?.(text);
        setValue(text);
      }}
      {...rest}
    />
  );
}

const field = () => screen.getByTestId("Field") as HTMLInputElement;
const type = async (text: string) => {
  await act(async () => {
    fireEvent.change(field(), { target: { value: text } });
  });
};

describe("Button", () => {
  it("is a real disabled control while disabled (Tab skips it, a press does nothing) and takes presses again once enabled", () => {
    const pressed = vi.fn();
    const { rerender } = inKit(<Button disabled onPress={pressed}>Send</Button>);
    const send = () => screen.getByRole("button", { name: "Send" });
    for (const disabled of [true, false, true]) {
      rerender(
        <NextTamaguiProvider>
          <Button disabled={disabled} onPress={pressed}>
            Send
          </Button>
        </NextTamaguiProvider>,
      );
      pressed.mockClear();
      fireEvent.click(send());
      // The browser leaves a disabled control out of the Tab order.
      expect([send().matches(":disabled"), pressed.mock.calls.length > 0]).toEqual([disabled, !disabled]);
    }
  });
});

describe("TextField", () => {
  it.each([
    [230, null, "x".repeat(230)],
    [231, "49", "x".repeat(231)],
    [281, "-1", ""],
  ])("with at most 280 characters, %d typed show %s left and hand over %j", async (length, left, handed) => {
    const received = vi.fn();
    inKit(<Field maxCharacters={280} received={received} />);
    fireEvent.focus(field());
    await type("x".repeat(length));
    expect(received).toHaveBeenLastCalledWith(handed);
    const meter = screen.getByTestId("Field:Meter");
    expect(meter.textContent).toBe(left ?? "");
  });

  it("hands over nothing below the minimum, and shows the caller's value again once it loses the focus", async () => {
    const received = vi.fn();
    inKit(<Field minCharacters={10} received={received} />);
    fireEvent.focus(field());
    await type("abcd");
    expect(received).toHaveBeenLastCalledWith("");
    expect(field().value).toBe("abcd");
    expect(getComputedStyle(screen.getByTestId("Field:MeterFill")).width).toBe("40%");
    fireEvent.blur(field());
    await waitFor(() => expect(field().value).toBe(""));
  });

  it("shows the invalid message until a later change passes validation", async () => {
    const validate = vi.fn(async (text: string) => text.includes("@"));
    inKit(<Field validate={validate} validDescription="Enter an e-mail address" />);
    fireEvent.focus(field());
    await type("ada");
    expect(screen.getByTestId("Field:Invalid").textContent).toBe("Enter an e-mail address");
    await type("ada@example.com");
    expect(screen.queryByTestId("Field:Invalid")).toBeNull();
    expect(screen.getByTestId("Field:valid")).toBeTruthy();
  });

  it("cannot be typed into without onChangeText", async () => {
    inKit(<TextField testID="Field" value="fixed" />);
    await type("changed");
    expect(field().value).toBe("fixed");
  });

  it("formats a masked field and hands over both texts", async () => {
    const changes: string[][] = [];
    function Masked() {
      const [value, setValue] = useState("");
      return (
        <TextField
          testID="Field"
          mask="999-999"
          value={value}
          onChangeText={(text, unmasked) => {
            changes.push([text, unmasked ?? ""]);
            setValue(text);
          }}
        />
      );
    }
    inKit(<Masked />);
    field().focus();
    const input = field();
    await type("12a34");
    expect(changes.at(-1)).toEqual(["123-4", "1234"]);
    // The first character does not replace the element the user is typing in.
    expect(field()).toBe(input);
    expect(document.activeElement).toBe(input);
  });
});

describe("SearchBar", () => {
  function Search() {
    const [value, setValue] = useState("plan");
    return <SearchBar testID="Search" value={value} onChangeText={setValue} />;
  }

  it("clears the text and keeps the focus; Cancel removes the focus", async () => {
    inKit(<Search />);
    const input = screen.getByTestId("Search") as HTMLInputElement;
    input.focus();
    fireEvent.focus(input);
    expect(screen.getByLabelText("Clear search")).toBeTruthy();
    expect(screen.getByText("Cancel")).toBeTruthy();
    fireEvent.click(screen.getByLabelText("Clear search"));
    await waitFor(() => expect(input.value).toBe(""));
    expect(document.activeElement).toBe(input);
    fireEvent.click(screen.getByText("Cancel"));
    expect(document.activeElement).not.toBe(input);
  });
});

describe("SegmentedControl", () => {
  it.each([
    ["group", "a", ["a", "b"]],
    ["tablist", "a", ["b"]],
  ] as const)("with role %s and %s selected, presses report %j", (role, value, reported) => {
    const onChange = vi.fn();
    inKit(
      <SegmentedControl
        role={role}
        value={value}
        onChange={onChange}
        items={[
          { value: "a", label: "A", testID: "Seg.A" },
          { value: "b", label: "B", testID: "Seg.B" },
          { value: "c", label: "C", testID: "Seg.C", disabled: true },
        ]}
      />,
    );
    for (const id of ["Seg.A", "Seg.B", "Seg.C"]) fireEvent.click(screen.getByTestId(id));
    expect(onChange.mock.calls.map(([chosen]) => chosen)).toEqual(reported);
    if (role === "tablist") expect(screen.getByTestId("Seg.A").getAttribute("aria-selected")).toBe("true");
    else expect(screen.getByTestId("Seg.A").getAttribute("aria-pressed")).toBe("true");
  });
});

describe("Dropdown", () => {
  it("shows its placeholder without a value", () => {
    inKit(<Dropdown placeholder="Pick a language" options={[{ value: "en", label: "English" }]} />);
    expect(screen.getByTestId("Dropdown.Trigger").textContent).toContain("Pick a language");
  });

  it("draws the platform's select in the native form and reports the choice", () => {
    const onChangeValue = vi.fn();
    inKit(
      <Dropdown
        native="web"
        nativeSelectProps={{ "aria-label": "Language" }}
        value="en"
        onChangeValue={onChangeValue}
        options={[
          { value: "en", label: "English" },
          { value: "fr", label: "French" },
        ]}
      />,
    );
    const select = screen.getByTestId("Dropdown.NativeSelect") as HTMLSelectElement;
    expect(select.getAttribute("aria-label")).toBe("Language");
    fireEvent.change(select, { target: { value: "fr" } });
    expect(onChangeValue).toHaveBeenCalledWith("fr");
  });
});
