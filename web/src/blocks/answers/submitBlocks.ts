import type { ComponentMap } from "@/documents/mdx/renderTree";
import { Submit } from "./Submit";

/** The block that stores a form's fields as a record of the reader. */
export const submitBlocks: ComponentMap = { Submit };
