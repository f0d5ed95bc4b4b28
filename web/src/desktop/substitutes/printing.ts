// Printing: a document is "printed" to a blob URL of its HTML, which the caller can open.
import { resolveNull } from "./inert";

export const printAsync = resolveNull;

export async function printToFileAsync({ html }: { html: string }): Promise<{ uri: string }> {
  if (typeof Blob === "undefined" || typeof URL.createObjectURL !== "function") return { uri: "" };
  return { uri: URL.createObjectURL(new Blob([html], { type: "text/html" })) };
}
