import { documentRenderers } from "@/app/DocumentRenderers";
import { isDocumentComponent, type ComponentMap } from "@/documents/mdx/renderTree";
import { lazyBlockTraits } from "@/documents/runtime/rendererRegistry";

// A document view waits for the blocks it uses to load before it shows them; tests that read a document right
// after rendering it have them loaded beforehand, as they are in a program that has shown them once.

function pendingLoads(map: ComponentMap): Promise<unknown>[] {
  return Object.values(map).flatMap((value) => {
    if (!isDocumentComponent(value)) return pendingLoads(value);
    const load = lazyBlockTraits(value)?.pendingLoad();
    return load ? [load] : [];
  });
}

export async function loadEveryBlock(): Promise<void> {
  await Promise.all(pendingLoads(documentRenderers.blocks));
}
