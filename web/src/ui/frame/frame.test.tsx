import { fireEvent, render, screen } from "@testing-library/react";
import { Share2 } from "lucide-react";
import { describe, expect, it, vi } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { NavBar, type HeaderActionItem } from "./NavBar";
import { RowGroup } from "./RowGroup";
import { ScreenHeader } from "./ScreenHeader";
import { UserRow } from "./UserRow";
import { ListRow } from "./ListRow";
import { AccountAvatar } from "./AccountAvatar";

const inKit = (ui: React.ReactNode) => render(<NextTamaguiProvider>{ui}</NextTamaguiProvider>);
const iconOf = (testID: string) => screen.getByTestId(testID).querySelector("svg")?.getAttribute("class") ?? "";

describe("NavBar", () => {
  it("draws no left button for a back link without a press handler", () => {
    inKit(<ScreenHeader left={{ type: "back", href: { goBack: true, path: "docs" } }} title="Docs" />);
    expect(screen.getByTestId("NavBar.LeftButtons").children).toHaveLength(0);
    expect(screen.getByTestId("NavBar.Title").textContent).toBe("Docs");
  });

  it("draws nothing for a hidden header without items", () => {
    inKit(<ScreenHeader hidden title="Docs" />);
    expect(screen.queryByTestId("NavBar")).toBeNull();
  });

  it.each<[string, HeaderActionItem[], string[]]>([
    ["a second untyped item on the right", [{ type: "add" }, { title: "Save" }], ["NavBar.Right:add", "NavBar.Right:1"]],
    ["an item with its own test identifier", [{ type: "more", testID: "Screen.More" }], ["Screen.More"]],
  ])("test identifiers of %s", (_name, right, ids) => {
    inKit(<NavBar right={right} />);
    for (const id of ids) expect(screen.getByTestId(id)).toBeTruthy();
  });

  it("names a centre item after its type on the right side", () => {
    inKit(<NavBar center={{ type: "search", onPress: () => {} }} />);
    expect(screen.getByTestId("NavBar.Right:search").getAttribute("aria-label")).toBe("search");
    expect(screen.getByTestId("NavBar.CenterButtons")).toBeTruthy();
  });

  it("draws the icon of the type over the item's own, and none for an unknown type", () => {
    inKit(<NavBar right={[{ type: "share", icon: <Share2 /> }, { type: "unknown", title: "Odd" }]} />);
    expect(iconOf("NavBar.Right:share")).toContain("lucide-arrow-up-from-line");
    expect(screen.getByTestId("NavBar.Right:unknown").querySelector("svg")).toBeNull();
  });

  it("shows a spinner while loading, fades the button and ignores presses", () => {
    const onPress = vi.fn();
    inKit(<NavBar right={{ type: "add", loading: true, onPress }} />);
    const button = screen.getByTestId("NavBar.Right:add");
    fireEvent.click(button);
    expect(onPress).not.toHaveBeenCalled();
    expect(button.getAttribute("aria-disabled")).toBe("true");
    expect(button.querySelector("svg.lucide-plus")).toBeNull();
  });
});

describe("AccountAvatar", () => {
  it.each([
    ["square by default", {}, "var(--c-radius-4)"],
    ["round when circular", { circular: true }, "100000px"],
  ])("is %s", (_name, props, radius) => {
    inKit(<AccountAvatar testID="Avatar" item={{ name: "Étoile Zénith" }} {...props} />);
    expect(getComputedStyle(screen.getByTestId("Avatar")).borderTopLeftRadius).toBe(radius);
    expect(screen.getByTestId("AccountAvatar.Fallback").textContent).toBe("EZ");
  });
});

describe("rows", () => {
  it("a row group draws no top border on its first row and the item border on the others", () => {
    inKit(
      <RowGroup itemBorderWidth={2}>
        <ListRow testID="first" title="One" />
        {null}
        <ListRow testID="second" title="Two" />
      </RowGroup>,
    );
    const width = (id: string) => getComputedStyle(screen.getByTestId(id)).borderTopWidth;
    expect(width("first")).toBe("0px");
    expect(width("second")).toBe("2px");
  });

  it("a user row without a description shows the username over the name", () => {
    inKit(<UserRow testID="row" user={{ id: "u1", name: "Ada Lovelace", username: "ada" }} />);
    expect(screen.getByTestId("row").textContent).toBe("ALadaAda Lovelace");
  });

  it("draws nothing without a user", () => {
    const { container } = inKit(<UserRow user={null} />);
    expect(container.textContent).toBe("");
  });
});
