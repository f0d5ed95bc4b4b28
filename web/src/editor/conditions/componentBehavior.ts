import { CalendarCheck, ChartColumn, CircleCheck, CircleHelp, CreditCard, MessageCircleQuestion, Send, Timer, type LucideIcon } from "lucide-react";
import { isInputValueComponent } from "@/documents/runtime/references";

// What the editor knows about a component beyond the document catalogue: whether readers' use of it is recorded
// (it can then start actions), whether conditions can test that it was used, and how its action event reads.

export interface ConditionSourceBehavior {
  kind: "presence";
  valueLabel: string;
}

interface Behavior {
  conditionSource?: ConditionSourceBehavior;
  interaction?: boolean;
  actionEventLabel?: string;
  icon?: LucideIcon;
  referenceIcon?: LucideIcon;
}

const presence = (valueLabel: string): ConditionSourceBehavior => ({ kind: "presence", valueLabel });

const questionBehavior: Behavior = {
  conditionSource: presence("Was answered"),
  interaction: true,
  actionEventLabel: "This question is answered",
  icon: MessageCircleQuestion,
};

const behaviors: Readonly<Record<string, Behavior>> = {
  Poll: { conditionSource: presence("Was answered"), interaction: true, actionEventLabel: "This poll is answered", icon: ChartColumn },
  Booking: { conditionSource: presence("Was booked"), interaction: true, actionEventLabel: "This booking is made", icon: CalendarCheck },
  Payment: {
    conditionSource: presence("Was paid"),
    interaction: true,
    actionEventLabel: "This payment is completed",
    icon: CreditCard,
    referenceIcon: CreditCard,
  },
  Timer: { conditionSource: presence("Was completed"), icon: Timer },
  Submit: { interaction: true, actionEventLabel: "This form is submitted", icon: Send },
  Steps: { interaction: true, actionEventLabel: "This form is submitted", icon: CircleCheck },
  "Question.Select": questionBehavior,
  "Question.Open": questionBehavior,
  "Question.Fill": questionBehavior,
  "Question.Match": questionBehavior,
  "Question.Sort": questionBehavior,
  "Question.Voice": questionBehavior,
};

const behaviorOf = (componentName: string): Behavior => (Object.hasOwn(behaviors, componentName) ? behaviors[componentName] : {});

export function getConditionSourceBehavior(componentName: string): ConditionSourceBehavior | null {
  return behaviorOf(componentName).conditionSource ?? null;
}

export const isConditionalSourceComponent = (componentName: string) => getConditionSourceBehavior(componentName) !== null;

export const isInteractiveComponent = (componentName: string) => behaviorOf(componentName).interaction === true;

/** The sentence naming what a reader does to start a component's actions (untranslated). */
export function getComponentActionEventLabel(componentName: string): string {
  return behaviorOf(componentName).actionEventLabel ?? "This component is used";
}

/** Input fields are referenced under the name "Input" and share its icon. */
export function getReferenceOptionIcon(componentName: string): LucideIcon | null {
  if (componentName === "Input" || isInputValueComponent(componentName)) return CircleHelp;
  const behavior = behaviorOf(componentName);
  return behavior.referenceIcon ?? behavior.icon ?? null;
}
