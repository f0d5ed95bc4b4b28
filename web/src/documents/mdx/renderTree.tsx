import type { Element, ElementContent, Root, RootContent } from "hast";
import type { MdxJsxAttribute, MdxJsxExpressionAttribute } from "mdast-util-mdx";
import { createElement, Fragment, type ComponentType, type ReactNode } from "react";
import { guardDocumentUrl } from "@/documents/model/safeUrl";
import { getMdxProperties } from "@/documents/model/mdxAttributes";

// Turns a document's tree into React elements through the component map. The tree is data: an element that the
// map does not name is never created, and of an element's attributes only the allow-listed ones reach it.

export type DocumentComponent = ComponentType<Record<string, unknown>>;

export interface ComponentMap {
  [name: string]: DocumentComponent | ComponentMap;
}

interface JsxNode {
  type: "mdxJsxFlowElement" | "mdxJsxTextElement";
  name: string | null;
  attributes: Array<MdxJsxAttribute | MdxJsxExpressionAttribute>;
  children: TreeNode[];
}

type TreeNode = RootContent | ElementContent | JsxNode | { type: "mdxFlowExpression" | "mdxTextExpression"; value: string };

export const isDocumentComponent = (value: unknown): value is DocumentComponent =>
  typeof value === "function" || (typeof value === "object" && value !== null && "$$typeof" in value);

/** The component for an element name; dotted names ("Input.Text") go through nested maps. */
export function resolveComponent(map: ComponentMap, name: string): DocumentComponent | null {
  const direct = Object.hasOwn(map, name) ? map[name] : undefined;
  if (isDocumentComponent(direct)) return direct;
  if (!name.includes(".")) return null;
  let current: unknown = map;
  for (const part of name.split(".")) {
    if (current === null || (typeof current !== "object" && typeof current !== "function") || !Object.hasOwn(current, part)) return null;
    current = (current as Record<string, unknown>)[part];
  }
  return isDocumentComponent(current) ? current : null;
}

const knownPathsCache = new WeakMap<ComponentMap, ReadonlySet<string>>();

/** Every capitalised name of the map that is a component, with dotted paths into nested maps. */
export function knownComponentPaths(map: ComponentMap): ReadonlySet<string> {
  const cached = knownPathsCache.get(map);
  if (cached) return cached;
  const paths = new Set<string>();
  const walk = (node: ComponentMap, prefix: string) => {
    for (const [key, value] of Object.entries(node)) {
      if (!/^[A-Z]/.test(key) && prefix === "") continue;
      const path = prefix ? `${prefix}.${key}` : key;
      if (isDocumentComponent(value)) paths.add(path);
      if (value && typeof value === "object" && !isDocumentComponent(value)) walk(value, path);
      if (typeof value === "function") {
        for (const [member, memberValue] of Object.entries(value)) if (/^[A-Z]/.test(member) && isDocumentComponent(memberValue)) paths.add(`${path}.${member}`);
      }
    }
  };
  walk(map, "");
  knownPathsCache.set(map, paths);
  return paths;
}

const globalAttributes = ["id", "className", "title", "lang", "dir"];
const elementAttributes: Readonly<Record<string, readonly string[]>> = {
  a: ["href"],
  img: ["src", "alt"],
  ol: ["start"],
  th: ["align", "colSpan", "rowSpan"],
  td: ["align", "colSpan", "rowSpan"],
  input: ["type", "checked", "disabled"],
  InlineMath: ["value"],
  BlockMath: ["value"],
};

// Elements whose content is code or another document, dropped with everything inside them.
const droppedElements = new Set(["script", "style", "iframe", "frame", "frameset", "object", "embed", "template", "noscript", "svg"]);

const jsxAttributeNames: Readonly<Record<string, string>> = { class: "className", colspan: "colSpan", rowspan: "rowSpan" };

// The only classes an element keeps are the ones the renderer reads (code languages, task lists): a document may
// not put the program's own classes (overlays, drag regions) on its elements.
const documentClass = /^(language-[\w+#.-]+|task-list-item|contains-task-list)$/;

function attributeValue(name: string, value: unknown): unknown {
  if (name !== "className") return value;
  const classes = (Array.isArray(value) ? value : typeof value === "string" ? value.split(/\s+/) : []).filter(
    (item): item is string => typeof item === "string" && documentClass.test(item),
  );
  return classes.length > 0 ? classes.join(" ") : undefined;
}

/** The allow-listed attributes of an element; event handlers, styles and anything else never pass. */
function allowedAttributes(tagName: string, properties: Readonly<Record<string, unknown>>): Record<string, unknown> {
  const allowed = [...globalAttributes, ...(elementAttributes[tagName] ?? [])];
  const result: Record<string, unknown> = {};
  for (const [rawName, value] of Object.entries(properties)) {
    const name = jsxAttributeNames[rawName] ?? rawName;
    if (!allowed.includes(name) || value === undefined || value === null) continue;
    const converted = attributeValue(name, value);
    if (typeof converted === "string" || typeof converted === "number" || typeof converted === "boolean") result[name] = converted;
  }
  return result;
}

// What a document may never hand a component: handlers and markup are code; styles, classes and the kit's
// element choice ("render", "as") would restyle the program or make any element; the other addresses have no
// use in a document.
const refusedComponentProperties = new Set([
  "dangerouslySetInnerHTML",
  "style",
  "className",
  "ref",
  "render",
  "as",
  "asChild",
  "tag",
  "suppressHydrationWarning",
  "srcSet",
  "action",
  "formAction",
]);
const eventHandler = /^on/i;
const addressUses: Readonly<Record<string, "link" | "media">> = { href: "link", src: "media", poster: "media" };

/** A component's properties without the refused ones; link and media addresses pass the address guard. */
function componentProperties(properties: Readonly<Record<string, unknown>>): Record<string, unknown> {
  const result: Record<string, unknown> = {};
  for (const [name, value] of Object.entries(properties)) {
    if (refusedComponentProperties.has(name) || eventHandler.test(name) || name.includes(":")) continue;
    const use = addressUses[name];
    if (use === undefined) result[name] = value;
    else {
      const address = guardDocumentUrl(value, use);
      if (address !== null) result[name] = address;
    }
  }
  return result;
}

const blank = /^\s*$/;

interface RenderContext {
  components: ComponentMap;
}

function renderChildren(nodes: readonly TreeNode[], context: RenderContext, inFragment: boolean): ReactNode[] {
  const rendered: ReactNode[] = [];
  nodes.forEach((node, index) => {
    if (node.type === "text") {
      if (!inFragment) {
        rendered.push(node.value);
        return;
      }
      // Text directly inside a fragment (the document itself) becomes a text element; layout white space goes.
      if (blank.test(node.value)) return;
      const text = resolveComponent(context.components, "text");
      rendered.push(text ? createElement(text, { key: index }, node.value) : node.value);
      return;
    }
    const element = renderNode(node, context, index);
    if (element !== null) rendered.push(element);
  });
  return rendered;
}

function renderElement(tagName: string, properties: Record<string, unknown>, children: readonly TreeNode[], context: RenderContext, key: number): ReactNode {
  if (droppedElements.has(tagName.toLowerCase())) return null;
  const component = resolveComponent(context.components, tagName);
  const content = renderChildren(children, context, false);
  // An element outside the map keeps its content but not itself.
  if (!component) return createElement(Fragment, { key }, ...content);
  return createElement(component, { key, ...allowedAttributes(tagName, properties) }, ...content);
}

function renderNode(node: TreeNode, context: RenderContext, key: number): ReactNode {
  switch (node.type) {
    case "element": {
      const element = node as Element;
      return renderElement(element.tagName, element.properties as Record<string, unknown>, element.children, context, key);
    }
    case "mdxJsxFlowElement":
    case "mdxJsxTextElement": {
      const jsx = node as JsxNode;
      if (jsx.name === null) return createElement(Fragment, { key }, ...renderChildren(jsx.children, context, true));
      const properties = getMdxProperties(jsx, { literalOnly: true });
      if (!/^[A-Z]/.test(jsx.name)) return renderElement(jsx.name, properties, jsx.children, context, key);
      const component = resolveComponent(context.components, jsx.name);
      const content = renderChildren(jsx.children, context, false);
      if (!component) return createElement(Fragment, { key }, ...content);
      return createElement(component, { ...componentProperties(properties), key }, ...content);
    }
    default:
      // Comments and the empty expressions a document may hold render nothing.
      return null;
  }
}

/** The page content of a compiled document. */
export function renderDocumentTree(tree: Root, components: ComponentMap): ReactNode[] {
  return renderChildren(tree.children, { components }, true);
}
