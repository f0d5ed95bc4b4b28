import { describe, expect, it } from "vitest";
import { getAvatarColor, getInitials } from "./avatarInitials";

describe("avatar initials", () => {
  it.each([
    ["Étoile Zénith", null, "EZ"],
    ["cher", null, "C"],
    [null, null, "a"],
    ["", "", "a"],
    [null, "jane_doe", "J"],
    ["Ada Byron King", null, "AK"],
    ["Жанна Орлова", null, "ZHO"],
    ["straße", null, "S"],
    ["ßen", null, "SS"],
    // Split at single spaces: a double space leaves an empty last-but-one piece, not an empty last one.
    ["Ana  Lima", null, "AL"],
    ["Ana ", null, "A"],
  ])("%j / %j gives %j", (name, username, initials) => {
    expect(getInitials(name, username)).toBe(initials);
  });

  it.each([
    ["AB", "#e64980"],
    ["EZ", "#12b886"],
    ["a", "#fa5252"],
    ["JD", "#40c057"],
  ])("%s is drawn in %s", (initials, color) => {
    expect(getAvatarColor(initials)).toBe(color);
  });
});
