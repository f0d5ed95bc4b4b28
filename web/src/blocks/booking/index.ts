import type { ComponentMap, DocumentComponent } from "@/documents/mdx/renderTree";
import { Booking } from "./Booking";

export const bookingBlocks: ComponentMap = { Booking: Booking as DocumentComponent };
