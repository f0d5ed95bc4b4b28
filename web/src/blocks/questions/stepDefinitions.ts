import { Children, isValidElement, type ReactNode } from "react";

// The steps of a Steps block: its Steps.Item children in order, each with its own button texts.

export const STEPS_ITEM_TYPE = "Steps.Item";

export interface StepDefinition {
  id: string | null;
  /** The text of this step's Next button, when the author gave one. */
  label: string | null;
  /** The text of this step's Previous button, when the author gave one. */
  previous: string | null;
  /** The Steps.Item element itself, so its own conditions still apply. */
  content: ReactNode;
}

interface StepItemProps {
  id?: unknown;
  label?: unknown;
  previous?: unknown;
  children?: ReactNode;
}

const text = (value: unknown) => (typeof value === "string" && value !== "" ? value : null);

function isStepItem(node: ReactNode): node is React.ReactElement<StepItemProps> {
  if (!isValidElement(node) || typeof node.type === "string") return false;
  return (node.type as { markdownType?: string }).markdownType === STEPS_ITEM_TYPE;
}

/** Children without the text runs that are only layout white space; other texts trimmed. */
export function withoutBlankText(children: ReactNode): ReactNode[] {
  return Children.toArray(children).flatMap((child) => {
    if (typeof child !== "string") return [child];
    const trimmed = child.trim();
    return trimmed === "" ? [] : [trimmed];
  });
}

/** The parsed steps; with none, one empty step. */
export function getStepDefinitions(children: ReactNode): StepDefinition[] {
  const steps = Children.toArray(children)
    .filter(isStepItem)
    .map((item) => ({ id: text(item.props.id), label: text(item.props.label), previous: text(item.props.previous), content: item }));
  return steps.length > 0 ? steps : [{ id: null, label: null, previous: null, content: null }];
}
