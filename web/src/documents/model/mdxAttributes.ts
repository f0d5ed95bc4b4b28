import type { Expression, Program } from "estree";
import type { MdxJsxAttribute, MdxJsxAttributeValueExpression, MdxJsxExpressionAttribute } from "mdast-util-mdx";

// Attribute values of document components are literals: a document never runs its own code. The reading rule:
// a literal, an array or a plain object of such values, a signed number, the negation of such a value, or a
// template text without substitutions.

type LiteralValue = string | number | boolean | null | LiteralValue[] | { [key: string]: LiteralValue };

export type LiteralReading = { ok: true; value: LiteralValue } | { ok: false };

const notLiteral: LiteralReading = { ok: false };

function isPlainLiteral(value: unknown): value is string | number | boolean | null {
  return value === null || typeof value === "string" || typeof value === "number" || typeof value === "boolean";
}

export function readLiteralExpression(expression: Expression): LiteralReading {
  switch (expression.type) {
    case "Literal":
      // Regular expressions and big integers are literals of the language but not values a document can hold.
      return "regex" in expression || "bigint" in expression || !isPlainLiteral(expression.value)
        ? notLiteral
        : { ok: true, value: expression.value };
    case "ArrayExpression": {
      const items: LiteralValue[] = [];
      for (const element of expression.elements) {
        if (!element || element.type === "SpreadElement") return notLiteral;
        const item = readLiteralExpression(element);
        if (!item.ok) return notLiteral;
        items.push(item.value);
      }
      return { ok: true, value: items };
    }
    case "ObjectExpression": {
      const object: { [key: string]: LiteralValue } = {};
      for (const property of expression.properties) {
        if (property.type !== "Property" || property.computed || property.method || property.kind !== "init") return notLiteral;
        const key =
          property.key.type === "Identifier"
            ? property.key.name
            : property.key.type === "Literal" && (typeof property.key.value === "string" || typeof property.key.value === "number")
              ? String(property.key.value)
              : null;
        if (key === null || property.value.type === "AssignmentPattern") return notLiteral;
        const value = readLiteralExpression(property.value as Expression);
        if (!value.ok) return notLiteral;
        object[key] = value.value;
      }
      return { ok: true, value: object };
    }
    case "UnaryExpression": {
      if (expression.operator === "-" || expression.operator === "+") {
        const argument = expression.argument;
        if (argument.type !== "Literal" || typeof argument.value !== "number") return notLiteral;
        return { ok: true, value: expression.operator === "-" ? -argument.value : argument.value };
      }
      if (expression.operator === "!") {
        const argument = readLiteralExpression(expression.argument);
        return argument.ok ? { ok: true, value: !argument.value } : notLiteral;
      }
      return notLiteral;
    }
    case "TemplateLiteral":
      return expression.expressions.length === 0 && expression.quasis.length === 1
        ? { ok: true, value: expression.quasis[0].value.cooked ?? expression.quasis[0].value.raw }
        : notLiteral;
    default:
      return notLiteral;
  }
}

/** The single expression of a braces' program, or null when the braces hold nothing or more than one statement. */
function programExpression(program: Program | undefined): Expression | null {
  if (!program || program.body.length !== 1) return null;
  const statement = program.body[0];
  return statement.type === "ExpressionStatement" ? statement.expression : null;
}

export function readAttributeExpression(value: MdxJsxAttributeValueExpression): LiteralReading {
  const expression = programExpression(value.data?.estree ?? undefined);
  return expression ? readLiteralExpression(expression) : notLiteral;
}

/** The JSON value of a text, or the text itself when it is not JSON. */
export function parseMdxAttributeValue(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

export interface MdxElementLike {
  attributes: ReadonlyArray<MdxJsxAttribute | MdxJsxExpressionAttribute>;
}

export interface MdxPropertiesOptions {
  /** Leave out attributes whose braces hold anything but a literal. */
  literalOnly?: boolean;
}

/** The attribute values of a parsed JSX element by the reading rule; spread attributes are never read. */
export function getMdxProperties(element: MdxElementLike, { literalOnly = false }: MdxPropertiesOptions = {}): Record<string, unknown> {
  const properties: Record<string, unknown> = {};
  for (const attribute of element.attributes) {
    if (attribute.type !== "mdxJsxAttribute") continue;
    const { name, value } = attribute;
    if (value === null || value === undefined) properties[name] = true;
    else if (typeof value === "string") properties[name] = value;
    else {
      const reading = readAttributeExpression(value);
      if (reading.ok) properties[name] = reading.value;
      else if (!literalOnly) properties[name] = parseMdxAttributeValue(value.value);
    }
  }
  return properties;
}
