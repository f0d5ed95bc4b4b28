import type { ComponentMap } from "@/documents/mdx/renderTree";
import { Payment } from "./Payment";

export const paymentBlocks = { Payment } as unknown as ComponentMap;
