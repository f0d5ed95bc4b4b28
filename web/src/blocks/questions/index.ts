import type { ComponentMap, DocumentComponent } from "@/documents/mdx/renderTree";
import { Poll } from "./Poll";
import { QuestionFill } from "./QuestionFill";
import { QuestionMatch } from "./QuestionMatch";
import { QuestionOpen } from "./QuestionOpen";
import { QuestionSelect } from "./QuestionSelect";
import { QuestionSort } from "./QuestionSort";
import { QuestionVoice } from "./QuestionVoice";
import { Steps, StepsItem } from "./Steps";

const block = (component: unknown) => component as DocumentComponent;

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
  Steps: block(Steps),
  "Steps.Item": block(StepsItem),
};
