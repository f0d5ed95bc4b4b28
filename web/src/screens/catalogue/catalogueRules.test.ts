import { describe, expect, it } from "vitest";
import { resolveLibraryView } from "@/screens/library/libraryView";
import { docListVariables, exploreHeading, readDocFilters } from "@/screens/explore/exploreFilters";
import { readDocLayout } from "./docLayout";
import { editedLabel } from "./editedLabel";
import { dealIntoColumns, gridColumns, singleColumn } from "./gridColumns";
import { connectionAt } from "./pagedConnection";
import { areaNearEnd, windowAtEnd } from "./PagedList";
import { hasPendingPreview } from "./previewPolling";

const page = (ids: string[], hasNextPage: boolean) => ({ doc: { docs: { nodes: ids.map((id) => ({ id })), pageInfo: { hasNextPage } } } });

describe("the connection of an answer", () => {
  it("finds a connection by its path, or nothing", () => {
    expect(connectionAt(page(["a"], false), "doc.docs")?.nodes).toEqual([{ id: "a" }]);
    expect(connectionAt({ doc: null }, "doc.docs")).toBeUndefined();
  });
});

describe("when a list loads more by scrolling", () => {
  it.each([
    ["the window at the bottom", windowAtEnd(1200, 800, 2000), true],
    ["the window above the bottom", windowAtEnd(1199, 800, 2000), false],
    ["an area whose end is 0.4 of its height away", areaNearEnd(1000, 500, 1700), true],
    ["an area whose end is further away", areaNearEnd(999, 500, 1700), false],
  ])("%s", (_name, actual, expected) => expect(actual).toBe(expected));
});

describe("pending previews", () => {
  it.each([
    [[{ preview: { status: "PROCESSING" } }], true],
    [[{ preview: { status: "PENDING" } }, { preview: null }], true],
    [[{ preview: { status: "READY" } }, { preview: null }, null], false],
    [[], false],
  ])("%j pending: %s", (docs, expected) => expect(hasPendingPreview(docs)).toBe(expected));
});

describe("layouts and columns", () => {
  it.each([
    ["list", "list"],
    ["grid", "grid"],
    ["masonry", "grid"],
    [null, "grid"],
  ])("the stored layout %j reads as %s", (stored, expected) => expect(readDocLayout(stored)).toBe(expected));

  it.each([
    [{ width: 1100, itemWidth: 320, minColumns: 2, single: false }, 3],
    [{ width: 500, itemWidth: 320, minColumns: 2, single: false }, 2],
    [{ width: 1100, itemWidth: 320, minColumns: 2, single: true }, 1],
    [{ width: 0, itemWidth: 320, minColumns: 2, single: false }, 1],
  ])("%j has %i columns", (input, expected) => expect(gridColumns(input)).toBe(expected));

  it.each([
    ["the grid on a wide window", { layout: "grid", windowWidth: 1280, minGridWidth: 360, textScale: 1 }, false],
    ["the list layout", { layout: "list", windowWidth: 1280, minGridWidth: 360, textScale: 1 }, true],
    ["a window 350 px wide", { layout: "grid", windowWidth: 350, minGridWidth: 360, textScale: 1 }, true],
    ["a window exactly as wide as the grid needs", { layout: "grid", windowWidth: 360, minGridWidth: 360, textScale: 1 }, false],
    ["a section that needs 600 px on a 599 px window", { layout: "grid", windowWidth: 599, minGridWidth: 600, textScale: 1 }, true],
    ["text scaled 1.3 times", { layout: "grid", windowWidth: 1280, minGridWidth: 360, textScale: 1.3 }, false],
    ["text scaled 1.35 times", { layout: "grid", windowWidth: 1280, minGridWidth: 360, textScale: 1.35 }, true],
    ["a window not yet measured", { layout: "grid", windowWidth: null, minGridWidth: 360, textScale: 1 }, false],
  ] as const)("%s: one column %s", (_name, input, expected) => expect(singleColumn(input)).toBe(expected));

  it("deals items into columns in turn", () => {
    expect(dealIntoColumns([1, 2, 3, 4, 5], 2)).toEqual([[1, 3, 5], [2, 4]]);
  });
});

describe("labels and views", () => {
  const now = new Date(2026, 2, 10, 9, 0);
  it.each([
    [new Date(2026, 2, 10, 0, 5), "Edited today"],
    [new Date(2026, 2, 9, 23, 50), "Edited yesterday"],
    [new Date(2026, 1, 4, 12, 0), `Edited ${new Date(2026, 1, 4).toLocaleDateString(undefined, { month: "short", day: "numeric" })}`],
  ])("modified %s reads %s", (modified, expected) => expect(editedLabel(modified.toISOString(), now)).toBe(expected));

  it.each([
    ["saved", false, "saved"],
    ["shared", true, "shared"],
    ["shared", false, "docs"],
    [undefined, true, "docs"],
    ["other", true, "docs"],
  ])("view %j (signed in %s) is %s", (view, signedIn, expected) => expect(resolveLibraryView(view, signedIn)).toBe(expected));

  it.each([
    [{}, { language: ["EN"], source: "WEB" }, "community"],
    [{ category: "MATH,LANGUAGE", language: "pt-br" }, { category: ["MATH", "LANGUAGE"], language: ["EN"], source: "WEB" }, "categories"],
    [{ category: "MATH", language: "pt,xx" }, { category: ["MATH"], language: ["PT"], source: "WEB" }, "categories"],
    [{ search: "pasta", category: "RECIPE" }, { search: "pasta", category: ["RECIPE"], language: ["EN"], source: "WEB" }, "search"],
  ])("route %j filters %j under the %s heading", (params, expected, heading) => {
    const filters = readDocFilters(params);
    expect(docListVariables(filters)).toEqual(expected);
    expect(exploreHeading(filters)).toBe(heading);
  });
});
