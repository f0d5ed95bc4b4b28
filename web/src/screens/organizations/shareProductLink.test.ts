// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { Toast } from "@/feedback/Toast";
import { PRODUCT } from "@/settings/product";
import { shareProductLink } from "./InviteUsersScreen";

describe("sharing the product's link where the web view has no share service", () => {
  afterEach(() => vi.restoreAllMocks());

  it("copies the address and says so", async () => {
    const writeText = vi.fn(async () => {});
    vi.stubGlobal("navigator", { ...navigator, clipboard: { writeText } });
    const shown = vi.spyOn(Toast, "show").mockImplementation(() => {});
    await shareProductLink();
    expect(writeText).toHaveBeenCalledWith(PRODUCT.webUrl);
    expect(shown).toHaveBeenCalledWith("Link copied", { type: "success" });
  });

  it("reports a clipboard it cannot reach", async () => {
    vi.stubGlobal("navigator", { ...navigator, clipboard: undefined });
    const shown = vi.spyOn(Toast, "show").mockImplementation(() => {});
    await shareProductLink();
    expect(shown).toHaveBeenCalledWith("The link could not be copied.", { type: "error" });
  });
});
