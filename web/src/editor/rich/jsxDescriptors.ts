// Every catalogue component as the editor's JSX plugin knows it: container items as bare nested text, the rest
// in a component frame.
import type { JsxComponentDescriptor } from "@mdxeditor/editor";
import { componentDefinitions } from "@/documents/model/componentDefinitions";
import { JsxEditor } from "@/editor/frames/JsxEditor";
import { NestedItemEditor } from "@/editor/frames/NestedItemEditor";

export const jsxComponentDescriptors: JsxComponentDescriptor[] = [
  ...componentDefinitions.map(
    (definition): JsxComponentDescriptor => ({
      name: definition.name,
      kind: definition.kind,
      props: definition.props.map((prop) => ({ name: prop.name, type: prop.type === "string" ? "string" : prop.type === "number" ? "number" : "expression" })),
      hasChildren: definition.hasChildren || definition.hasContent,
      Editor: definition.editor === "nested" ? NestedItemEditor : JsxEditor,
    }),
  ),
  // A name the catalogue does not know is still shown and kept as written.
  { name: "*", kind: "flow", props: [], hasChildren: true, Editor: JsxEditor },
];
