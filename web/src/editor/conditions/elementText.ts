import type { MdxJsxAttribute, MdxJsxExpressionAttribute } from "mdast-util-mdx";
import { scanTag } from "@/documents/mdx/escapeUnknownComponents";
import type { ElementChange } from "./conditionalLogic";

// Property changes written straight into a document's text: only the opening tag of a changed element is
// rewritten, and attributes that did not change keep the author's own spelling.

/** A text as a quoted attribute when JSX can hold it so, anything else as an expression of its JSON. */
function formatAttribute(name: string, value: unknown): string {
  if (typeof value === "string" && !value.includes('"')) return `${name}="${value}"`;
  return `${name}={${JSON.stringify(value)}}`;
}

type Attribute = MdxJsxAttribute | MdxJsxExpressionAttribute;

function openingTag(text: string, change: ElementChange): { start: number; end: number; source: string } | null {
  const { element, properties } = change;
  const start = element.position?.start.offset;
  if (start === undefined) return null;
  const tag = scanTag(text, start);
  if (!tag) return null;
  const attributeSource = (attribute: Attribute) => {
    const from = attribute.position?.start.offset;
    const to = attribute.position?.end.offset;
    return from === undefined || to === undefined ? null : text.slice(from, to);
  };
  const parts: string[] = [];
  const written = new Set<string>();
  for (const attribute of element.attributes) {
    if (attribute.type === "mdxJsxAttribute" && Object.hasOwn(properties, attribute.name)) {
      written.add(attribute.name);
      const value = properties[attribute.name];
      if (value !== undefined) parts.push(formatAttribute(attribute.name, value));
      continue;
    }
    const source = attributeSource(attribute);
    if (source === null) return null;
    parts.push(source);
  }
  for (const [name, value] of Object.entries(properties)) {
    if (!written.has(name) && value !== undefined) parts.push(formatAttribute(name, value));
  }
  const attributes = parts.map((part) => ` ${part}`).join("");
  return { start: tag.start, end: tag.end, source: `<${element.name}${attributes}${tag.selfClosing ? " />" : ">"}` };
}

/** The text with every change applied; null when an element's tag cannot be found in it. */
export function applyElementChanges(text: string, changes: readonly ElementChange[]): string | null {
  const tags = changes.map((change) => openingTag(text, change));
  if (tags.some((tag) => tag === null)) return null;
  return tags
    .map((tag) => tag!)
    .sort((a, b) => b.start - a.start)
    .reduce((result, tag) => result.slice(0, tag.start) + tag.source + result.slice(tag.end), text);
}
