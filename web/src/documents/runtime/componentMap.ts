import { isDocumentComponent, type ComponentMap, type DocumentComponent } from "@/documents/mdx/renderTree";
import type { RendererRegistry } from "./rendererRegistry";
import { withConditionals } from "./withConditionals";

// One wrapper per block and mode: a new wrapper would be a new component type, remounting every block and losing
// its state.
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

const wrappedBlocks = new WeakMap<ComponentMap, ComponentMap>();

/**
 * The Markdown elements, then the blocks, then the caller's components; later wins. It does not depend on the
 * document's record, which changes with every stored answer and saved draft: a new map would render every block
 * of the document again.
 */
export function buildDocumentComponentMap({ elements, blocks }: RendererRegistry, components?: ComponentMap): ComponentMap {
  let wrappedMap = wrappedBlocks.get(blocks);
  if (!wrappedMap) wrappedBlocks.set(blocks, (wrappedMap = wrapBlocks(blocks)));
  return { ...elements, ...wrappedMap, ...components };
}
