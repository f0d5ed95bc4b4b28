import { afterEach, describe, expect, it, vi } from "vitest";
import { admitFiles, createRepeatGuard, MAX_ATTACHMENTS, uploadSheetFor } from "./attachmentRules";

const file = (name: string, type: string) => new File(["x"], name, { type, lastModified: 1 });

describe("attachment rules", () => {
  afterEach(() => vi.useRealTimers());

  it("takes only the free places, counting those still uploading", () => {
    expect(MAX_ATTACHMENTS).toBe(4);
    expect(admitFiles(["a", "b"], 2)).toEqual({ accepted: ["a", "b"], refused: false });
    expect(admitFiles(["e"], 4)).toEqual({ accepted: [], refused: true });
    expect(admitFiles(["c", "d", "e"], 2)).toEqual({ accepted: ["c", "d"], refused: true });
  });

  it("ignores the same batch again within a second, not after", () => {
    vi.useFakeTimers();
    const isRepeat = createRepeatGuard();
    const batch = [file("a.png", "image/png")];
    expect(isRepeat(batch)).toBe(false);
    vi.advanceTimersByTime(999);
    expect(isRepeat([file("a.png", "image/png")])).toBe(true);
    expect(isRepeat([file("b.png", "image/png")])).toBe(false);
    vi.advanceTimersByTime(1000);
    expect(isRepeat([file("b.png", "image/png")])).toBe(false);
  });

  it.each([
    ["report.pdf", "application/pdf", "files"],
    ["song.mp3", "audio/mpeg", "audio"],
    ["clip.mp4", "video/mp4", "media"],
    ["notes.txt", "text/plain", "media"],
  ])("sends %s to the %s upload", (name, type, sheet) => {
    expect(uploadSheetFor(file(name, type))).toBe(sheet);
  });
});
