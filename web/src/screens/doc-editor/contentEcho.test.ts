import { describe, expect, it } from "vitest";
import { createEchoMemory } from "./contentEcho";

describe("editor echo memory", () => {
  it.each<[string, string[], string[], boolean[]]>([
    ["the form echoes the last text: held back", ["a", "ab"], ["ab"], [false]],
    ["an older text the editor reported: held back, then the latest too", ["a", "ab", "abc"], ["ab", "abc"], [false, false]],
    ["a text from elsewhere: passed on", ["a"], ["zzz"], [true]],
    ["after the last text cleared the memory, an older one is from elsewhere", ["a", "ab"], ["ab", "a"], [false, true]],
    ["nothing reported: every value is from elsewhere", [], ["x"], [true]],
  ])("%s", (_name, reported, values, outside) => {
    const memory = createEchoMemory();
    for (const text of reported) memory.reported(text);
    expect(values.map((value) => memory.isOutsideChange(value))).toEqual(outside);
  });
});
