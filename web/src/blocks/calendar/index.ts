import type { ComponentMap, DocumentComponent } from "@/documents/mdx/renderTree";
import { Calendar } from "./Calendar";

export const calendarBlocks: ComponentMap = { Calendar: Calendar as DocumentComponent };
