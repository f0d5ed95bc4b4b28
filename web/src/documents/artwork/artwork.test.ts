import { describe, expect, it } from "vitest";
import { AVATAR_EMOJI_PRESETS, AVATAR_ICON_PRESETS, COVER_ILLUSTRATION_PRESETS, getArtworkFallbackColor, getArtworkImageUri, getEmojiPreset, toArtworkFormValue, toArtworkInput } from "./artwork";

describe("artwork", () => {
  it.each([
    ["an illustration by its preset's own address", { kind: "ILLUSTRATION", presetKey: "cover-travel", thumbnail: "https://x/t.png" }, "/artwork/covers/travel.webp"],
    ["an unknown illustration", { kind: "ILLUSTRATION", presetKey: "cover-nowhere" }, undefined],
    ["an upload by its thumbnail first", { kind: "UPLOAD", thumbnail: "https://x/t.png", uri: "https://x/u.png", original: "https://x/o.png" }, "https://x/t.png"],
    ["then its address", { kind: "UPLOAD", uri: "https://x/u.png", original: "https://x/o.png" }, "https://x/u.png"],
    ["then its original", { kind: "UPLOAD", original: "https://x/o.png" }, "https://x/o.png"],
    ["an emoji has none", { kind: "EMOJI", presetKey: "emoji-books" }, undefined],
    ["no artwork", null, undefined],
  ])("draws %s", (_name, artwork, uri) => {
    expect(getArtworkImageUri(artwork)).toBe(uri);
  });

  it.each([
    ["an empty seed", "", "$blue7"],
    ["no seed", undefined, "$blue7"],
    // "r" is 114: 114 % 6 = 0; "ra" is 114 + 97 = 211: 211 % 6 = 1.
    ["a seed of one letter", "r", "$blue7"],
    ["a seed of two letters", "ra", "$green7"],
    ["code points, not UTF-16 units", "😀", ["$blue7", "$green7", "$orange7", "$purple7", "$pink7", "$yellow7"][0x1f600 % 6]],
  ])("falls back for %s", (_name, seed, color) => {
    expect(getArtworkFallbackColor(seed)).toBe(color);
  });

  it("never sends an address; the form keeps it for drawing", () => {
    const upload = { id: "m1", kind: "UPLOAD", role: "COVER", uri: "blob:x", thumbnail: "https://x/t", width: 300, height: 100, size: 9, mimeType: "image/png" };
    expect(toArtworkInput(upload)).toEqual({ id: "m1", kind: "UPLOAD", width: 300, height: 100, size: 9, mimeType: "image/png" });
    expect(toArtworkFormValue(upload)).toEqual({ id: "m1", kind: "UPLOAD", width: 300, height: 100, size: 9, mimeType: "image/png", uri: "blob:x" });
    expect([toArtworkInput(null), toArtworkFormValue(undefined)]).toEqual([null, null]);
  });

  it("offers 24 emoji, 16 icons and 8 covers with unique keys", () => {
    const keys = [...AVATAR_EMOJI_PRESETS, ...AVATAR_ICON_PRESETS, ...COVER_ILLUSTRATION_PRESETS].map((preset) => preset.key);
    expect([AVATAR_EMOJI_PRESETS.length, AVATAR_ICON_PRESETS.length, COVER_ILLUSTRATION_PRESETS.length, new Set(keys).size]).toEqual([24, 16, 8, 48]);
    expect(getEmojiPreset("emoji-rocket")?.emoji).toBe("🚀");
  });
});
