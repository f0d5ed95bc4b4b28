// @vitest-environment jsdom
import { describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { openPrivateMedia } from "./privateMedia";

describe("private media", () => {
  it("asks for a download address first and opens it outside", async () => {
    const bridge = installFakeBridge({ open_desktop_url: { value: null } });
    const createMediaDownloadUrl = vi.fn(async () => ({ data: { createMediaDownloadUrl: { signedUrl: "https://files.velkora.test/k?sig=1" } } }));
    await openPrivateMedia({ id: "up_9.pdf" }, createMediaDownloadUrl);
    expect(createMediaDownloadUrl).toHaveBeenCalledWith({ variables: { mediaId: "up_9.pdf" } });
    expect(bridge.callsOf("open_desktop_url")).toEqual([{ url: "https://files.velkora.test/k?sig=1" }]);
  });
});
