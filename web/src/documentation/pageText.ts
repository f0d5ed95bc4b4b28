import { PRODUCT } from "@/settings/product";

// The MDX text of the reference's pages, built from their entries; the document renderer draws it.

export interface DocumentedProperty {
  name: string;
  type: string;
  description: string;
}

export interface DocumentationPageSource {
  name: string;
  title: string;
  summary: string;
  whenToUse: string;
  childrenDescription?: string;
  syntax?: string;
  props: readonly DocumentedProperty[];
  examples: readonly { title?: string }[];
}

/** A table cell that keeps the table intact: backslashes doubled, "|" escaped, line breaks as <br />. */
export function escapeTableCell(text: string): string {
  return text.replaceAll("\\", "\\\\").replaceAll("|", "\\|").replace(/\r\n|\r|\n/g, "<br />");
}

/** A code fence longer than any run of backticks in the code, at least three. */
export function codeFence(code: string): string {
  const longestRun = Math.max(0, ...[...code.matchAll(/`+/g)].map((run) => run[0].length));
  return "`".repeat(Math.max(3, longestRun + 1));
}

function propsTable(props: readonly DocumentedProperty[]): string[] {
  const cell = (text: string) => escapeTableCell(text);
  return [
    "| Name | Type | Description |",
    "| --- | --- | --- |",
    ...props.map((prop) => `| ${cell(`\`${prop.name}\``)} | ${cell(`\`${prop.type}\``)} | ${cell(prop.description)} |`),
  ];
}

export function buildComponentPageText(entry: DocumentationPageSource): string {
  const parts = [`# ${entry.title}`, "", entry.summary, "", "## When to use", "", entry.whenToUse];
  if (entry.childrenDescription) parts.push("", "## Child content", "", entry.childrenDescription);
  if (entry.syntax !== undefined) {
    const fence = codeFence(entry.syntax);
    parts.push("", "## Syntax", "", `${fence}markdown`, entry.syntax, fence);
  }
  if (entry.props.length > 0) parts.push("", "## Props", "", ...propsTable(entry.props));
  parts.push("", entry.examples.length === 1 ? "## Example" : "## Examples", "");
  entry.examples.forEach((example, index) => {
    parts.push(`### ${example.title || `Example ${index + 1}`}`, "", `<ComponentExample componentName="${entry.name}" exampleIndex={${index}} />`, "");
  });
  return parts.join("\n").trim();
}

export const overviewPageText = [
  "# Component reference",
  "",
  `Learn how to add, configure, and combine every component available in ${PRODUCT.name}.`,
  "",
  "<ComponentIndex />",
].join("\n");
