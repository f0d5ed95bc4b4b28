// A component element's attributes and the property record its form edits.
import { parseExpressionAt } from "acorn";
import type { Expression } from "estree";
import type { MdxJsxAttribute, MdxJsxAttributeValueExpression, MdxJsxExpressionAttribute } from "mdast-util-mdx";
import { readAttributeExpression, readLiteralExpression, type LiteralReading } from "@/documents/model/mdxAttributes";

export type ElementAttribute = MdxJsxAttribute | MdxJsxExpressionAttribute;

/** The literal an attribute's braces hold; the editor's parser keeps only the braces' text, so it is read here. */
function readExpressionValue(value: MdxJsxAttributeValueExpression): LiteralReading {
  if (value.data?.estree) return readAttributeExpression(value);
  try {
    const expression = parseExpressionAt(value.value, 0, { ecmaVersion: "latest" }) as unknown as Expression & { end: number };
    if (value.value.slice(expression.end).trim() !== "") return { ok: false };
    return readLiteralExpression(expression);
  } catch {
    return { ok: false };
  }
}

function isNonLiteralExpression(attribute: ElementAttribute): attribute is MdxJsxAttribute & { value: MdxJsxAttributeValueExpression } {
  return attribute.type === "mdxJsxAttribute" && typeof attribute.value === "object" && attribute.value !== null && !readExpressionValue(attribute.value).ok;
}

/** Each attribute's value by the literal reading rule; braces holding anything else keep their raw text. */
export function attributesToProperties(attributes: unknown): Record<string, unknown> {
  if (!Array.isArray(attributes)) return {};
  const properties: Record<string, unknown> = {};
  for (const attribute of attributes as ElementAttribute[]) {
    if (attribute.type !== "mdxJsxAttribute") continue;
    const { name, value } = attribute;
    if (value === null || value === undefined) properties[name] = true;
    else if (typeof value === "string") properties[name] = value;
    else {
      const reading = readExpressionValue(value);
      properties[name] = reading.ok ? reading.value : value.value;
    }
  }
  return properties;
}

function expressionAttribute(name: string, text: string): MdxJsxAttribute {
  return { type: "mdxJsxAttribute", name, value: { type: "mdxJsxAttributeValueExpression", value: text } };
}

/**
 * One attribute per defined property, in the record's order: texts quoted, everything else as its JSON text in
 * braces. An attribute of `previous` whose braces held a non-literal expression stays as it was while its
 * property still holds that raw text, so editing another property does not turn it into a quoted text.
 */
export function propertiesToAttributes(properties: Record<string, unknown>, previous: readonly ElementAttribute[] = []): MdxJsxAttribute[] {
  const kept = new Map(
    previous.filter(isNonLiteralExpression).map((attribute) => [attribute.name, attribute] as const),
  );
  return Object.entries(properties)
    .filter(([, value]) => value !== undefined)
    .map(([name, value]) => {
      const expression = kept.get(name);
      if (expression && expression.value.value === value) return expressionAttribute(name, expression.value.value);
      if (typeof value === "string") return { type: "mdxJsxAttribute", name, value };
      return expressionAttribute(name, JSON.stringify(value));
    });
}
