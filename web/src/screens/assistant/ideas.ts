// Starting points offered in an empty assistant panel, each with the components it asks for.
import { __ } from "@/i18n";

export interface Idea {
  /** Translated: it is also the prompt the idea puts in. */
  name: string;
  components: string[];
}

export const VISIBLE_IDEAS = 4;

const newDocumentIdeas = (): Idea[] => [
  { name: __("Create a recipe"), components: ["Timer", "Input.Counter"] },
  { name: __("Build a quiz"), components: ["Question.Select", "Question.Open", "Callout"] },
  { name: __("Build a workout plan"), components: ["Timer", "Input.Counter"] },
  { name: __("Create a form"), components: ["Input.Text", "Input.Select", "Submit"] },
  { name: __("Create a calculator"), components: ["Input.Number", "Result"] },
  { name: __("Plan a trip"), components: ["Map", "Callout"] },
];

const existingTextIdeas = (): Idea[] => [
  { name: __("Turn this into a guided form"), components: ["Submit"] },
  { name: __("Add practice questions with feedback"), components: ["Question.Select", "Question.Open"] },
  { name: __("Add a calculator section"), components: ["Result"] },
  { name: __("Add timers or counters"), components: ["Timer", "Input.Counter"] },
  { name: __("Improve the structure and flow"), components: [] },
];

export const ideasFor = (hasText: boolean): Idea[] => (hasText ? existingTextIdeas() : newDocumentIdeas());
