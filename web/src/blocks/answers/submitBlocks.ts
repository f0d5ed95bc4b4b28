import { createModuleLoader, lazyBlock } from "@/blocks/lazyBlock";
import type { ComponentMap } from "@/documents/mdx/renderTree";

const submit = createModuleLoader(() => import("./Submit"));

/** The block that stores a form's fields as a record of the reader, loaded when a document first uses it. */
export const submitBlocks: ComponentMap = { Submit: lazyBlock(submit, "Submit", "Submit") };
