import { describe, expect, it } from "vitest";
import { initialValueSync, reportEdit, synchroniseValue, type ValueSyncState } from "./valueSync";

const state = (lastEmitted: string | null, lastSynced: string | null, pending: string | null = null): ValueSyncState => ({
  lastEmitted,
  lastSynced,
  pending,
});

describe("synchronising the host's value with the editor", () => {
  it.each([
    // name, state, value, editor text, focused, may overwrite, expected state, load
    ["the host echoes what was typed", state("ab", "a", "x"), "ab", "ab", true, false, state("ab", "ab"), null],
    ["the host repeats what it loaded", state("ab", "a", "x"), "a", "ab", true, false, state("ab", "a"), null],
    ["the editor already shows the value", state("a", "a"), "b", "b", false, false, state("b", "b"), null],
    ["a change from outside while typing is held", state("ab", "a"), "z", "ab", true, false, state("ab", "a", "ab"), null],
    ["a held change keeps its first snapshot", state("abc", "a", "ab"), "z", "abc", true, false, state("abc", "a", "ab"), null],
    ["at blur, typing since the snapshot wins", state("abc", "a", "ab"), "z", "abc", false, true, state("abc", "a"), null],
    ["at blur, an untouched snapshot gives way", state("ab", "a", "ab"), "z", "ab", false, true, state("z", "z"), "z"],
    ["an unfocused editor takes the change", state("a", "a"), "z", "a", false, false, state("z", "z"), "z"],
    ["another text opened replaces a focused editor", state("a", "a"), "other", "a", true, true, state("other", "other"), "other"],
    ["the first value is loaded", initialValueSync, "hello", "", false, false, state("hello", "hello"), "hello"],
  ])("%s", (_name, before, value, editorText, focused, mayOverwriteFocused, after, load) => {
    expect(synchroniseValue(before, { value, editorText, focused, mayOverwriteFocused })).toEqual({ state: after, load });
  });

  it("a change from outside during typing arrives at blur when nothing was typed after it", () => {
    let sync = synchroniseValue(initialValueSync, { value: "a", editorText: "", focused: false, mayOverwriteFocused: false }).state;
    sync = reportEdit(sync, "ab").state;
    sync = synchroniseValue(sync, { value: "from outside", editorText: "ab", focused: true, mayOverwriteFocused: false }).state;
    expect(synchroniseValue(sync, { value: "from outside", editorText: "ab", focused: false, mayOverwriteFocused: true }).load).toBe("from outside");
  });

  it("reports only texts other than the last one reported", () => {
    const first = reportEdit(initialValueSync, "a");
    expect(first.report).toBe(true);
    expect(reportEdit(first.state, "a").report).toBe(false);
    expect(reportEdit(first.state, "ab")).toEqual({ state: state("ab", null), report: true });
  });
});
