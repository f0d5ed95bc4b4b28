import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { Trash2 } from "lucide-react";
import { useState } from "react";
import { Button } from "@/ui/forms/Button";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Alert } from "@/feedback/Alert";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { ContextMenu } from "./ContextMenu";
import { Menu, type MenuItem } from "./Menu";
import { ModalDialog } from "./ModalDialog";
import { SidePanel } from "./SidePanel";
import { SwipeableItem } from "./SwipeableItem";

const inKit = (ui: React.ReactNode) => render(<NextTamaguiProvider>{ui}</NextTamaguiProvider>);

function openMenu() {
  const trigger = screen.getByTestId("Trigger");
  fireEvent.pointerDown(trigger, { button: 0, pointerType: "mouse" });
  fireEvent.click(trigger);
}

const menuTrigger = <Button testID="Trigger">Open</Button>;

describe("Menu", () => {
  it("calls only onSelect, once per choice, and closes", async () => {
    const onSelect = vi.fn();
    const onPress = vi.fn();
    inKit(<Menu testID="Menu" trigger={menuTrigger} items={[{ title: "Rename", testID: "Rename", onSelect, onPress }]} />);
    openMenu();
    fireEvent.click(await screen.findByTestId("Rename"));
    expect(onSelect).toHaveBeenCalledTimes(1);
    expect(onPress).not.toHaveBeenCalled();
    await waitFor(() => expect(screen.queryByTestId("Rename")).toBeNull());
  });

  it.each<[string, { keepOpen?: boolean }, MenuItem]>([
    ["the menu keeps open", { keepOpen: true }, { title: "Pin", testID: "Pin" }],
    ["the item does not close on press", {}, { title: "Pin", testID: "Pin", closeOnPress: false }],
  ])("stays open when %s", async (_name, menu, item) => {
    inKit(<Menu trigger={menuTrigger} items={[item]} {...menu} />);
    openMenu();
    fireEvent.click(await screen.findByTestId("Pin"));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(screen.getByTestId("Pin")).toBeTruthy();
  });

  it.each(["Enter", " ", "ArrowDown"])("opens on its first key %j, with the focus going into it and back to the trigger", async (key) => {
    inKit(<Menu trigger={menuTrigger} items={[{ title: "Rename", testID: "Rename" }]} />);
    const closed = screen.getByTestId("Trigger");
    expect(closed.getAttribute("aria-haspopup")).toBe("menu");
    closed.focus();
    fireEvent.keyDown(closed, { key });
    await screen.findByTestId("Rename");
    const trigger = screen.getByTestId("Trigger");
    await waitFor(() => expect(trigger.getAttribute("aria-expanded")).toBe("true"));
    await waitFor(() => expect(document.activeElement?.closest('[role="menu"]')).not.toBeNull());
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    await waitFor(() => expect(screen.queryByTestId("Rename")).toBeNull());
    await waitFor(() => expect(document.activeElement).toBe(screen.getByTestId("Trigger")));
  });

  it("draws a destructive item's title and icon in red, and skips empty entries", async () => {
    inKit(<Menu trigger={menuTrigger} items={[null, false, { title: "Delete", testID: "Delete", icon: Trash2, destructive: true }]} />);
    openMenu();
    const item = await screen.findByTestId("Delete");
    expect(item.querySelector("svg")?.getAttribute("stroke")).toBe("var(--red10)");
    expect(getComputedStyle(screen.getByText("Delete")).color).toBe("var(--red10)");
  });
});

describe("ContextMenu", () => {
  it.each([
    ["all empty", [null, {}], false],
    ["disabled", [{ title: "Copy" }], true],
  ])("with actions %s draws only its child", (_name, actions, disabled) => {
    inKit(
      <ContextMenu actions={actions as never} disabled={disabled}>
        <Button testID="Child">Row</Button>
      </ContextMenu>,
    );
    fireEvent.contextMenu(screen.getByTestId("Child"));
    expect(screen.queryByTestId("ContextMenu.Item:0")).toBeNull();
  });

  it("opens on a secondary click and runs the chosen action", async () => {
    const onPress = vi.fn();
    inKit(
      <ContextMenu actions={[{}, { title: "Copy", systemIcon: "doc.on.doc", onPress }]}>
        <Button testID="Child">Row</Button>
      </ContextMenu>,
    );
    fireEvent.contextMenu(screen.getByTestId("Child"));
    fireEvent.click(await screen.findByTestId("ContextMenu.Item:0"));
    expect(onPress).toHaveBeenCalledTimes(1);
  });
});

describe("a choice that opens an alert", () => {
  const ask = () => Alert.alert("Delete?", undefined, [{ text: "No", style: "cancel" }, { text: "Yes", style: "destructive" }]);
  it.each<[string, () => React.ReactNode, () => Promise<HTMLElement>]>([
    ["a drop-down", () => <Menu trigger={menuTrigger} items={[{ title: "Delete", testID: "Delete", onSelect: ask }]} />, async () => (openMenu(), screen.findByTestId("Delete"))],
    [
      "a context menu",
      () => (
        <ContextMenu actions={[{ title: "Delete", onPress: ask }]}>
          <Button testID="Child">Row</Button>
        </ContextMenu>
      ),
      async () => (fireEvent.contextMenu(screen.getByTestId("Child")), screen.findByTestId("ContextMenu.Item:0")),
    ],
  ])("from %s leaves the page clickable once the alert is answered", async (_name, menu, openAndFind) => {
    inKit(
      <>
        <Alert />
        {menu()}
      </>,
    );
    fireEvent.click(await openAndFind());
    fireEvent.click(await screen.findByTestId("Alert.Button.Confirm"));
    await waitFor(() => expect(screen.queryByTestId("Alert.Button.Confirm")).toBeNull());
    expect(document.body.style.pointerEvents).not.toBe("none");
  });
});

describe("SwipeableItem", () => {
  it("shows the ellipsis button only with actions, and only under the pointer", () => {
    const { unmount } = inKit(<SwipeableItem testID="Plain">Row</SwipeableItem>);
    expect(screen.queryByLabelText("Interaction actions")).toBeNull();
    unmount();
    inKit(
      <SwipeableItem testID="Row" rightButtons={[{ title: "Delete", destructive: true }]}>
        Row
      </SwipeableItem>,
    );
    const actions = () => getComputedStyle(screen.getByTestId("Row.Actions"));
    expect(screen.getByLabelText("Interaction actions")).toBeTruthy();
    expect([actions().opacity, actions().pointerEvents]).toEqual(["0", "none"]);
    fireEvent.mouseEnter(screen.getByTestId("Row.Actions").parentElement!);
    expect([actions().opacity, actions().pointerEvents]).toEqual(["1", "auto"]);
  });
});

describe("ModalDialog", () => {
  it("is announced as Dialog without a title", async () => {
    inKit(
      <ModalDialog open>
        <p>Body</p>
      </ModalDialog>,
    );
    await waitFor(() => expect(document.querySelector('[role="dialog"]')).toBeTruthy());
    const dialog = document.querySelector('[role="dialog"]')!;
    const labelledBy = dialog.getAttribute("aria-labelledby");
    expect(labelledBy && document.getElementById(labelledBy)?.textContent).toBe("Dialog");
    expect(screen.getByLabelText("Close")).toBeTruthy();
  });
});

describe("SidePanel", () => {
  afterEach(() => {
    document.body.style.cssText = "";
    document.documentElement.style.cssText = "";
  });

  function Panel({ allowBackgroundScroll = false }: { allowBackgroundScroll?: boolean }) {
    const [open, setOpen] = useState(false);
    return (
      <>
        <button type="button" data-testid="Opener" onClick={() => setOpen(true)}>
          Open
        </button>
        <SidePanel open={open} onOpenChange={setOpen} title="Filters" closeLabel="Close filters" top={44} allowBackgroundScroll={allowBackgroundScroll}>
          <p>Content</p>
        </SidePanel>
      </>
    );
  }

  it("locks the page's scrolling while open, closes on Escape and gives the focus back", async () => {
    inKit(<Panel />);
    const opener = screen.getByTestId("Opener");
    opener.focus();
    fireEvent.click(opener);
    await waitFor(() => expect(screen.getByTestId("SidePanel.Sidebar").getAttribute("aria-hidden")).toBeNull());
    expect(document.body.style.overflow).toBe("hidden");
    await waitFor(() => expect(document.activeElement).toBe(screen.getByTestId("SidePanel.Close")));
    fireEvent.keyDown(document, { key: "Escape" });
    await waitFor(() => expect(screen.getByTestId("SidePanel.Sidebar").getAttribute("aria-hidden")).toBe("true"));
    expect(document.body.style.overflow).toBe("");
    expect(document.activeElement).toBe(opener);
  });

  it("with the background usable, leaves the strip above its top clickable and closes on a click below it", async () => {
    inKit(<Panel allowBackgroundScroll />);
    fireEvent.click(screen.getByTestId("Opener"));
    await waitFor(() => expect(screen.getByTestId("SidePanel.Sidebar").getAttribute("aria-hidden")).toBeNull());
    expect(document.body.style.overflow).toBe("");
    const strip = vi.fn();
    document.body.addEventListener("click", strip);
    fireEvent.click(document.body, { clientY: 20 });
    expect(strip).toHaveBeenCalledTimes(1);
    expect(screen.getByTestId("SidePanel.Sidebar").getAttribute("aria-hidden")).toBeNull();
    fireEvent.click(document.body, { clientY: 300 });
    expect(strip).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(screen.getByTestId("SidePanel.Sidebar").getAttribute("aria-hidden")).toBe("true"));
    document.body.removeEventListener("click", strip);
  });
});
