import { describe, expect, it } from "vitest";
import { addTag, removeTagAt, TAG_EXISTS } from "./tags";

describe("tags", () => {
  it.each([
    ["a new tag, trimmed", ["math"], "  tides ", { tags: ["math", "tides"] }],
    ["the same tag in other letter case", ["Math"], "mATH", { error: TAG_EXISTS }],
    ["the same tag with spaces around", ["math"], " math ", { error: TAG_EXISTS }],
    ["blank input", ["math"], "   ", null],
    ["a tag into an empty list", [], "sea", { tags: ["sea"] }],
  ])("adding %s", (_name, tags, text, result) => {
    expect(addTag(tags, text)).toEqual(result);
  });

  it("removes the tag at its index", () => {
    expect(removeTagAt(["a", "b", "c"], 1)).toEqual(["a", "c"]);
  });
});
