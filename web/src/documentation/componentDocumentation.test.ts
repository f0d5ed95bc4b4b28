import { describe, expect, it } from "vitest";
import {
  buildComponentDocumentationPath,
  componentDocumentationNames,
  componentNameToSlug,
  getComponentDocumentation,
  getComponentDocumentationBySlug,
  humanizeComponentName,
} from "./componentDocumentation";

describe("component documentation names", () => {
  it.each([
    ["Input.TextArea", "input-text-area", "Input Text Area"],
    ["CodeBlock", "code-block", "Code Block"],
    ["Input.DateTime", "input-date-time", "Input Date Time"],
    ["Chart.Bar", "chart-bar", "Chart Bar"],
    ["Map", "map", "Map"],
  ])("%s has the slug %s and the title %s", (name, slug, title) => {
    expect(componentNameToSlug(name)).toBe(slug);
    expect(humanizeComponentName(name)).toBe(title);
  });

  it("documents every catalogue component but the layout items, then the Markdown constructs", () => {
    expect(componentDocumentationNames).toHaveLength(53);
    expect(componentDocumentationNames.some((name) => name.endsWith(".Item"))).toBe(false);
    expect(componentDocumentationNames.slice(-8)).toEqual([
      "Image",
      "Video",
      "Audio",
      "File",
      "Link",
      "Table",
      "Separator",
      "CodeBlock",
    ]);
  });

  it("gives every entry its own slug, found again by that slug", () => {
    const entries = getComponentDocumentation();
    expect(new Set(entries.map((entry) => entry.slug)).size).toBe(entries.length);
    for (const entry of entries) expect(getComponentDocumentationBySlug(entry.slug)).toBe(entry);
    expect(getComponentDocumentationBySlug("input-text-area-item")).toBeUndefined();
  });

  it("builds the summary and the path of an entry", () => {
    expect(getComponentDocumentationBySlug("input-text")?.summary).toBe(
      "Add and configure the Input Text component in a Velkora document.",
    );
    expect(buildComponentDocumentationPath("input-text")).toBe("/documentation/input-text");
    expect(buildComponentDocumentationPath()).toBe("/documentation");
  });
});
