import { fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../tests/support/fakeBridge";
import { pageRouter } from "../../tests/support/pageRouter";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { addLeaveGuard } from "./leaveGuard";
import { Link } from "./Link";
import LinkButton, { RouterLink } from "./RouterLink";

let bridge: FakeBridge;
// Whether each click reached the document still to be followed; then it stops there, as jsdom cannot load pages.
let clicks: boolean[] = [];
document.addEventListener("click", (event) => {
  clicks.push(event.defaultPrevented);
  event.preventDefault();
});
beforeEach(() => {
  bridge = installFakeBridge({ open_desktop_url: { value: null } });
  clicks = [];
});

const wrap = (node: React.ReactNode) => render(<NextTamaguiProvider>{node}</NextTamaguiProvider>);

describe("Link", () => {
  it("links to the resolved href and runs onPress before a different onClick", () => {
    const order: string[] = [];
    wrap(
      <Link href={{ pathname: "doc/[docId]", params: { docId: "a b" } }} onPress={() => order.push("press")} onClick={(event) => (order.push("click"), event.preventDefault())}>
        Doc
      </Link>,
    );
    const link = screen.getByRole("link", { name: "Doc" });
    expect(link.getAttribute("href")).toBe("/doc/desktop-route?docId=a%20b");
    fireEvent.click(link);
    expect(order).toEqual(["press", "click"]);
    expect(Link.displayName).toBe("Link");
    expect(RouterLink.displayName).toBe("RouterLink");
  });

  it("runs a handler given as both onPress and onClick once", () => {
    const handler = vi.fn((event: React.MouseEvent) => event.preventDefault());
    wrap(<RouterLink href="library" onPress={handler} onClick={handler}>Library</RouterLink>);
    fireEvent.click(screen.getByRole("link", { name: "Library" }));
    expect(handler).toHaveBeenCalledTimes(1);
  });

  it("opens an outside link in the default program, never in the window", async () => {
    wrap(<Link href="https://velkora.com/help">Help</Link>);
    const link = screen.getByRole("link", { name: "Help" });
    expect(link.getAttribute("rel")).toBe("noopener noreferrer");
    fireEvent.click(link);
    expect(clicks).toEqual([true]);
    await vi.waitFor(() => expect(bridge.callsOf("open_desktop_url")).toEqual([{ url: "https://velkora.com/help" }]));
  });

  it("lets the click through only after the leave guards agree", async () => {
    let allow = false;
    const guard = vi.fn(() => allow);
    const remove = addLeaveGuard(guard);
    wrap(<Link href="docs">Docs</Link>);
    fireEvent.click(screen.getByRole("link", { name: "Docs" }));
    await vi.waitFor(() => expect(guard).toHaveBeenCalledWith("/docs"));
    allow = true;
    fireEvent.click(screen.getByRole("link", { name: "Docs" }));
    await vi.waitFor(() => expect(clicks).toEqual([true, true, false]));
    remove();
  });
});

describe("LinkButton", () => {
  it("renders a button with an href as a link, dimmed and inert while disabled", () => {
    const onPress = vi.fn();
    wrap(
      <>
        <LinkButton href="doc/create" onPress={onPress}>New doc</LinkButton>
        <LinkButton href="library" disabled onPress={onPress} title="Library" />
      </>,
    );
    const create = screen.getByRole("link", { name: "New doc" });
    expect(create.tagName).toBe("A");
    expect(create.getAttribute("href")).toBe("/doc/create");
    fireEvent.click(create);
    expect(onPress).toHaveBeenCalledTimes(1);

    const library = screen.getByRole("link", { name: "Library" });
    expect(library.getAttribute("aria-disabled")).toBe("true");
    fireEvent.click(library);
    expect(clicks).toEqual([false, true]);
    expect(onPress).toHaveBeenCalledTimes(1);
  });

  it("suppresses a press when asked to, and shows a spinner while loading", () => {
    const onPress = vi.fn();
    const onPressSuppressed = vi.fn();
    wrap(
      <>
        <LinkButton shouldSuppressPress={() => true} onPressSuppressed={onPressSuppressed} onPress={onPress}>Save</LinkButton>
        <LinkButton loading onPress={onPress}>Publish</LinkButton>
      </>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    fireEvent.click(screen.getByRole("button", { name: "Publish" }));
    expect(onPressSuppressed).toHaveBeenCalledTimes(1);
    expect(onPress).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "Publish" }).querySelector('[role="progressbar"]')).not.toBeNull();
  });

  it.each([
    [{ goBack: true as const, path: "library" }, "/library"],
    [{ goBack: true as const, pathname: "doc/[docId]", params: { docId: "d" } }, "/doc/desktop-route?docId=d"],
  ])("goes to the fallback of a back link %j", async (href, target) => {
    wrap(<LinkButton href={href}>Back</LinkButton>);
    fireEvent.click(screen.getByRole("button", { name: "Back" }));
    await vi.waitFor(() => expect(pageRouter.push).toHaveBeenCalledWith(target));
  });
});
