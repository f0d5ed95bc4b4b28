// The messages a host sends the editor through its handle.

export type EditorMessage =
  | { type: "replaceContent"; content: string }
  | { type: "insertMath"; latex: string }
  | { type: "updateMath"; nodeKey: string; latex: string }
  | { type: "updateComponent"; componentName?: string; props?: Record<string, unknown> };

export interface MdxEditorHandle {
  focusEditor(): void;
  sendMessage(message: unknown): void;
  /** Reports an edit not reported yet, at once. */
  flush(): void;
}

/** A message the editor acts on; anything that is not a record of a known type is ignored. */
export function readEditorMessage(message: unknown): EditorMessage | null {
  if (!message || typeof message !== "object" || Array.isArray(message)) return null;
  const record = message as Record<string, unknown>;
  switch (record.type) {
    case "replaceContent":
      return typeof record.content === "string" ? { type: "replaceContent", content: record.content } : null;
    case "insertMath":
      return typeof record.latex === "string" ? { type: "insertMath", latex: record.latex } : null;
    case "updateMath":
      return typeof record.latex === "string" && typeof record.nodeKey === "string" ? { type: "updateMath", nodeKey: record.nodeKey, latex: record.latex } : null;
    case "updateComponent":
      return {
        type: "updateComponent",
        componentName: typeof record.componentName === "string" ? record.componentName : undefined,
        props: record.props && typeof record.props === "object" ? (record.props as Record<string, unknown>) : {},
      };
    default:
      return null;
  }
}
