import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { Toast } from "@/feedback/Toast";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { installFakeBridge, type FakeBridge } from "../../../tests/support/fakeBridge";
import { ShareMenu } from "./ShareMenu";

const URL_SHARED = "https://velkora.com/wren/tides";

async function choose(testID: string, onBeforeShare?: () => unknown) {
  render(
    <NextTamaguiProvider>
      <ShareMenu url={URL_SHARED} title="Tides" description="About tides" onBeforeShare={onBeforeShare} />
      <Toast />
    </NextTamaguiProvider>,
  );
  fireEvent.click(screen.getByTestId("ShareMenu.Trigger"));
  fireEvent.click(await screen.findByTestId(testID));
  await act(async () => new Promise((resolve) => setTimeout(resolve, 10)));
}

describe("ShareMenu", () => {
  let bridge: FakeBridge;
  let writeText: ReturnType<typeof vi.fn>;
  beforeEach(() => {
    bridge = installFakeBridge({ open_desktop_url: { value: null } });
    writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
  });
  // jsdom's navigator has no clipboard: the files after this one find none either.
  afterEach(() => delete (navigator as { clipboard?: unknown }).clipboard);

  it("copies the link and says so", async () => {
    await choose("ShareMenu.CopyLink");
    await waitFor(() => expect(writeText).toHaveBeenCalledWith(URL_SHARED));
    expect(await screen.findByText("Link copied")).toBeTruthy();
  });

  it.each([
    ["ShareMenu.SMS", `sms:?body=${URL_SHARED}`],
    ["ShareMenu.WhatsApp", `https://api.whatsapp.com/send?text=${URL_SHARED}`],
    ["ShareMenu.X", `https://x.com/share?text=${URL_SHARED}`],
  ])("%s opens its address outside the program", async (testID, address) => {
    await choose(testID);
    await waitFor(() => expect(bridge.callsOf("open_desktop_url")).toEqual([{ url: address }]));
  });

  it.each([
    ["answers false", () => false],
    ["fails", () => Promise.reject(new Error("not saved"))],
  ])("does nothing when the step before sharing %s", async (_name, onBeforeShare) => {
    await choose("ShareMenu.SMS", onBeforeShare);
    expect(bridge.callsOf("open_desktop_url")).toEqual([]);
  });

  it("says why when the address cannot be opened", async () => {
    bridge = installFakeBridge({
      open_desktop_url: () => {
        throw "Failed to open browser: no program opens sms addresses";
      },
    });
    await choose("ShareMenu.SMS");
    expect(await screen.findByText("Failed to open browser: no program opens sms addresses")).toBeTruthy();
  });
});
