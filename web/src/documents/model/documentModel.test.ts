import { describe, expect, it } from "vitest";
import { getHighlightColor, parseHighlightColorText, splitAdjacentHighlightText } from "./highlightColors";
import { inferMediaKind } from "./mediaKind";

describe("highlight colours", () => {
  it.each([
    ["🔵note", "blue", "note", true],
    ["plain", "yellow", "plain", false],
    ["🟣", "purple", "", true],
    ["x🔴", "yellow", "x🔴", false],
  ])("%s is %s showing %j", (text, key, shown, explicit) => {
    expect(parseHighlightColorText(text)).toEqual({ color: getHighlightColor(key), text: shown, explicit });
  });

  it("falls back to yellow, whose text colour coloured text takes without an emoji", () => {
    expect(getHighlightColor("teal").key).toBe("yellow");
    expect(parseHighlightColorText("a ^ caret").color.textColor).toBe("#92400e");
  });

  it.each([
    ["🔴red====🟢green", ["🔴red", "🟢green"]],
    ["a====b", ["a====b"]],
    ["a=====🔵b", ["a=", "🔵b"]],
    ["🔴a====🟢b====🔵c", ["🔴a", "🟢b", "🔵c"]],
  ])("splits %s at joints followed by an emoji", (text, parts) => {
    expect(splitAdjacentHighlightText(text)).toEqual(parts);
  });
});

describe("media kind", () => {
  it.each([
    [null, "https://cdn.example/clip.webm", "video"],
    [null, "https://cdn.example/Song.MP3?download=1#t", "audio"],
    [null, "https://cdn.example/report.xyz", "file"],
    [null, "https://cdn.example/a.b/picture", "file"],
    [null, "photo.JPEG", "image"],
    ["audio/ogg", "https://cdn.example/stream", "audio"],
    ["application/pdf", "https://cdn.example/x.png", "image"],
    [undefined, "data:video/mp4;base64,AAAA", "video"],
    [null, "https://cdn.example/sound.ogg", "audio"],
  ])("%s %s is %s", (mimeType, url, kind) => {
    expect(inferMediaKind(mimeType, url)).toBe(kind);
  });
});
