import type { ComponentMap, DocumentComponent } from "@/documents/mdx/renderTree";
import { Board } from "./Board";

export const boardBlocks: ComponentMap = { Board: Board as DocumentComponent };
