import { blockComponents, documentBoundBlockComponents } from "@/blocks/blockComponents";
import { markdownComponents } from "@/blocks/markdown/elementMap";
import { isDocumentComponent, type ComponentMap, type DocumentComponent } from "@/documents/mdx/renderTree";
import type { MdxDocumentRecord } from "./contexts";
import { withConditionals } from "./withConditionals";

// One wrapper per block and mode: a document record that changes (a stored answer, saved progress) builds its
// map again, and a new wrapper there would be a new component type, remounting every block and losing its state.
const wrappers = new WeakMap<DocumentComponent, { plain?: DocumentComponent; preserving?: DocumentComponent }>();

function wrapped(block: DocumentComponent, preserveHidden: boolean): DocumentComponent {
  let entry = wrappers.get(block);
  if (!entry) wrappers.set(block, (entry = {}));
  const mode = preserveHidden ? "preserving" : "plain";
  return (entry[mode] ??= withConditionals(block as never, { preserveHidden }) as DocumentComponent);
}

/** Every block under the condition wrapper; the `Input` family keeps hidden fields mounted. */
function wrapBlocks(map: ComponentMap, prefix = ""): ComponentMap {
  return Object.fromEntries(
    Object.entries(map).map(([key, value]) => {
      const path = prefix ? `${prefix}.${key}` : key;
      if (isDocumentComponent(value)) return [key, wrapped(value, path.startsWith("Input."))];
      return [key, wrapBlocks(value, path)];
    }),
  );
}

const wrappedBlocks = wrapBlocks(blockComponents);
const documentBlocks = new WeakMap<MdxDocumentRecord, ComponentMap>();
let blocksWithoutDocument: ComponentMap | null = null;

function boundBlocks(doc: MdxDocumentRecord | null): ComponentMap {
  if (!doc) return (blocksWithoutDocument ??= wrapBlocks(documentBoundBlockComponents(null)));
  let blocks = documentBlocks.get(doc);
  if (!blocks) {
    blocks = wrapBlocks(documentBoundBlockComponents(doc));
    documentBlocks.set(doc, blocks);
  }
  return blocks;
}

/** The Markdown elements, then the blocks, then the document's blocks, then the caller's components; later wins. */
export function buildDocumentComponentMap(doc: MdxDocumentRecord | null, components?: ComponentMap): ComponentMap {
  return { ...markdownComponents, ...wrappedBlocks, ...boundBlocks(doc), ...components };
}
