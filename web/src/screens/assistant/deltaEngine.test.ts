import { describe, expect, it } from "vitest";
import { applyDeltas, findTarget, locateDelta, MISSING_TARGET, TARGET_NOT_FOUND, UNKNOWN_OPERATION, type Delta } from "./deltaEngine";
import { levenshtein } from "./levenshtein";

function tableDistance(a: string, b: string): number {
  let row = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    const next = [i];
    for (let j = 1; j <= b.length; j++) next[j] = Math.min(row[j] + 1, next[j - 1] + 1, row[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
    row = next;
  }
  return row[b.length];
}

describe("levenshtein", () => {
  it("agrees with the full table on short and long texts", () => {
    let seed = 7;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    const text = (length: number) => Array.from({ length }, () => "ab c\nd"[Math.floor(random() * 6)]).join("");
    for (const [x, y] of [[0, 5], [3, 3], [31, 33], [32, 32], [40, 90], [70, 65], [130, 129], [200, 10]]) {
      const a = text(x);
      const b = text(y);
      expect(levenshtein(a, b), `${x}/${y}`).toBe(tableDistance(a, b));
    }
  });
});

const PAGE = "# Soup\n\nIntro line.\n\n  Chop the onions.\n    Fry them gently.\n\n## Serving\n\nServe hot.";

describe("findTarget", () => {
  it.each([
    ["exact", "Intro line.", "exact", 1, "Intro line."],
    ["indentation and blank lines", "Chop the onions.\n\nFry them gently.", "normalized", 0.95, "Chop the onions.\n    Fry them gently."],
    ["a typo in a line", "Chop the onoins.\nFry them gently.", "fuzzy", null, "  Chop the onions.\n    Fry them gently."],
  ])("finds a target by %s", (_name, target, method, score, covered) => {
    const match = findTarget(PAGE, target);
    expect([match.found, match.method, PAGE.slice(match.index, match.endIndex)]).toEqual([true, method, covered]);
    if (score !== null) expect(match.score).toBe(score);
    else expect(match.score).toBeGreaterThanOrEqual(0.6);
  });

  it("reports the best score of a target below the threshold", () => {
    const match = findTarget(PAGE, "Something else entirely here.");
    expect(match.found).toBe(false);
    expect(match.method).toBe("none");
    expect(match.score).toBeGreaterThan(0);
    expect(match.score).toBeLessThan(0.6);
  });

  it("picks the same window as comparing every window in full, the first of equals", () => {
    let seed = 11;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    const words = ["tide", "moon", "sand", "wave", "shore", "wind"];
    const line = () => (random() < 0.15 ? "" : Array.from({ length: 1 + Math.floor(random() * 5) }, () => words[Math.floor(random() * words.length)]).join(" "));
    const normalize = (value: string) => value.split("\n").map((l) => l.trim()).filter((l) => l !== "").join("\n");
    for (let round = 0; round < 30; round++) {
      const lines = Array.from({ length: 60 }, line);
      const size = 1 + Math.floor(random() * 4);
      const at = Math.floor(random() * (lines.length - size));
      const target = lines.slice(at, at + size).map((l) => l.replace(/o/, "0")).join("\n") || "tide";
      const wanted = normalize(target);
      const n = wanted.split("\n").length;
      let best = -1;
      let bestStart = -1;
      for (let start = 0; start + n <= lines.length; start++) {
        const run = normalize(lines.slice(start, start + n).join("\n"));
        const longest = Math.max(run.length, wanted.length);
        const score = longest === 0 ? 1 : (longest - tableDistance(run, wanted)) / longest;
        if (score > best) [best, bestStart] = [score, start];
      }
      const text = lines.join("\n");
      if (text.includes(target) || normalize(text).includes(wanted)) continue;
      const match = findTarget(text, target, 0);
      expect([match.index, match.score], `round ${round}`).toEqual([lines.slice(0, bestStart).join("\n").length + (bestStart > 0 ? 1 : 0), best]);
    }
  });

  it("maps a normalised match back to exactly the target's characters", () => {
    const text = "x\n\n  foo\n  bar";
    const match = findTarget(text, "foo\nbar");
    expect([match.method, text.slice(match.index, match.endIndex)]).toEqual(["normalized", "foo\n  bar"]);
    expect(applyDeltas(text, [{ operation: "REPLACE", target: "foo\nbar", content: "baz" }]).content).toBe("x\n\n  baz");
    expect(applyDeltas("a b\n\n\tone\n\n two", [{ operation: "DELETE", target: "one\ntwo" }]).content).toBe("a b");
  });
});

describe("locateDelta", () => {
  const text = "Total: 1\n\nLater:\nTotal: 1\nEnd.";
  it.each<[string, Delta, string]>([
    ["the target inside its exact context", { operation: "REPLACE", target: "Total: 1", contextBefore: "Later:" }, "context"],
    ["the target inside a context with a typo", { operation: "REPLACE", target: "Total: 1", contextBefore: "Latr:", contextAfter: "End." }, "context-fuzzy"],
  ])("finds %s", (_name, delta, method) => {
    const match = locateDelta(text, delta);
    if ("error" in match) throw new Error(match.error);
    expect(match.method).toBe(method);
    expect(text.slice(match.index, match.endIndex)).toBe("Total: 1");
    expect(match.index).toBe(text.lastIndexOf("Total: 1"));
  });

  it.each<[Delta, string]>([
    [{ operation: "REPLACE" }, MISSING_TARGET],
    [{ operation: "REPLACE", target: "Nothing like this anywhere at all" }, TARGET_NOT_FOUND],
  ])("fails %o with %s", (delta, error) => {
    expect(locateDelta(text, delta)).toEqual({ error });
  });
});

describe("applyDeltas", () => {
  it.each<[string, string, Delta, string]>([
    ["REPLACE", "One.\n\nTwo.", { operation: "replace", target: "Two.", content: "2." }, "One.\n\n2."],
    ["INSERT_BEFORE", "One.\n\nTwo.", { operation: "INSERT_BEFORE", target: "Two.", content: "Between." }, "One.\n\nBetween.\nTwo."],
    ["INSERT_AFTER", "One.\n\nTwo.", { operation: "INSERT_AFTER", target: "One.", content: "After." }, "One.\nAfter.\n\nTwo."],
    ["APPEND", "One.", { operation: "APPEND", content: "Two." }, "One.\n\nTwo."],
    ["PREPEND", "One.", { operation: "PREPEND", content: "Zero." }, "Zero.\n\nOne."],
    ["DELETE of a paragraph between two", "One.\n\nTwo.\n\nThree.", { operation: "DELETE", target: "Two." }, "One.\n\nThree."],
    ["DELETE of the last paragraph", "One.\n\nTwo.", { operation: "DELETE", target: "Two." }, "One."],
    ["DELETE of the first paragraph", "One.\n\nTwo.", { operation: "DELETE", target: "One." }, "Two."],
    ["DELETE that keeps the heading after it", "Intro.\n\nOld paragraph.\n\n## Next\n\nBody.", { operation: "DELETE", target: "Old paragraph.\n\n## Next" }, "Intro.\n\n## Next\n\nBody."],
    ["DELETE that keeps a component tag after it", "Intro.\n\nOld.\n<Callout>\nTip\n</Callout>", { operation: "DELETE", target: "Old.\n<Callout>" }, "Intro.\n\n<Callout>\nTip\n</Callout>"],
    ["DELETE of part of a line", "Keep this and drop that.", { operation: "DELETE", target: " and drop that" }, "Keep this."],
  ])("%s", (_name, text, delta, expected) => {
    const applied = applyDeltas(text, [delta]);
    expect(applied.results[0]).toMatchObject({ success: true });
    expect(applied.content).toBe(expected);
  });

  it("applies the deltas around one that fails and reports a partial success", () => {
    const applied = applyDeltas("A.\n\nB.\n\nC.", [
      { operation: "REPLACE", target: "A.", content: "a." },
      { operation: "REPLACE", target: "Nowhere to be seen in the text", content: "x" },
      { operation: "REPLACE", target: "C.", content: "c." },
    ]);
    expect(applied).toMatchObject({ content: "a.\n\nB.\n\nc.", success: false, partialSuccess: true });
    expect(applied.results.map((result) => (result.success ? result.method : result.reason))).toEqual(["exact", TARGET_NOT_FOUND, "exact"]);
  });

  it.each<[Delta, string]>([
    [{ operation: "MOVE", target: "A." }, UNKNOWN_OPERATION],
    [{ operation: "DELETE" }, MISSING_TARGET],
  ])("leaves the text as it was for %o", (delta, reason) => {
    const applied = applyDeltas("A.", [delta]);
    expect(applied).toMatchObject({ content: "A.", success: false, partialSuccess: false, results: [{ success: false, reason }] });
  });
});
