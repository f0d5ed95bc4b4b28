import { createModuleLoader, lazyBlock } from "@/blocks/lazyBlock";
import type { ComponentMap, DocumentComponent } from "@/documents/mdx/renderTree";
import { Poll } from "./Poll";
import { QuestionFill } from "./QuestionFill";
import { QuestionMatch } from "./QuestionMatch";
import { QuestionOpen } from "./QuestionOpen";
import { QuestionSelect } from "./QuestionSelect";
import { QuestionSort } from "./QuestionSort";
import { QuestionVoice } from "./QuestionVoice";
import { StepsItem } from "./StepsItem";

const block = (component: unknown) => component as DocumentComponent;
const steps = createModuleLoader(() => import("./Steps"));

export const questionBlocks: ComponentMap = {
  Question: {
    Select: block(QuestionSelect),
    Open: block(QuestionOpen),
    Match: block(QuestionMatch),
    Fill: block(QuestionFill),
    Sort: block(QuestionSort),
    Voice: block(QuestionVoice),
  },
  Poll: block(Poll),
  Steps: lazyBlock(steps, "Steps", "Steps"),
  "Steps.Item": block(StepsItem),
};
