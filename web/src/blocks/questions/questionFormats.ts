import { Blocks, CircleDot, Columns2, ListChecks, type LucideIcon, MessageSquareText, Mic, TextCursorInput } from "lucide-react";
import { __ } from "@/i18n/localisation";

export type QuestionFormat = "SINGLE" | "MULTIPLE" | "MATCH" | "SENTENCE" | "OPEN" | "FILL" | "VOICE";

interface FormatEntry {
  icon: LucideIcon;
  name: () => string;
  description: () => string;
}

const formats: Readonly<Record<QuestionFormat, FormatEntry>> = {
  SINGLE: { icon: CircleDot, name: () => __("Single choice"), description: () => __("Select one option") },
  MULTIPLE: { icon: ListChecks, name: () => __("Multiple choices"), description: () => __("Select multiple options") },
  MATCH: { icon: Columns2, name: () => __("Match columns"), description: () => __("Match left side with right side") },
  SENTENCE: { icon: Blocks, name: () => __("Build sentence"), description: () => __("Build a sentence with drag and drop") },
  OPEN: { icon: MessageSquareText, name: () => __("Open question"), description: () => __("Free text answer") },
  FILL: { icon: TextCursorInput, name: () => __("Fill in blanks"), description: () => __("Fill in the blanks") },
  VOICE: { icon: Mic, name: () => __("Voice input"), description: () => __("Answer by speaking") },
};

export function questionFormatName(format: string): string {
  return Object.hasOwn(formats, format) ? formats[format as QuestionFormat].name() : __("Question");
}

export function questionFormatIcon(format: string): LucideIcon | null {
  return Object.hasOwn(formats, format) ? formats[format as QuestionFormat].icon : null;
}
