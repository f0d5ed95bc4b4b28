import type { ComponentMap } from "@/documents/mdx/renderTree";
import { Submit } from "./Submit";

export { getSubmitInteractionValues, isSubmitInteraction, SUBMIT_INTERACTION_KIND } from "./submitRecords";
export { SubmitInteractionDetail, formatRecordValue, recordFieldName } from "./SubmitInteractionDetail";

/** The block that stores a form's fields as a record of the reader. */
export const submitBlocks: ComponentMap = { Submit };
