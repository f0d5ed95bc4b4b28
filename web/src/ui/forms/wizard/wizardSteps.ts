// The step rules of the multi-step form: which step is current, and what its content may do.
import { isValidElement, type ReactNode } from "react";
import type { ValidationSchema } from "../formState";

export const NO_STEP = -1;

export interface WizardStep {
  id: string;
  testID?: string;
  schema?: ValidationSchema<never>;
  title?: ReactNode;
  description?: ReactNode;
  icon?: ReactNode;
}

export interface WizardState {
  steps: WizardStep[];
  index: number;
}

export const initialWizardState = (allowUnselect: boolean): WizardState => ({ steps: [], index: allowUnselect ? NO_STEP : 0 });

/** Two nodes draw the same when they are the same value, or elements of one type and key with the same props. */
function sameNode(a: ReactNode, b: ReactNode): boolean {
  if (Object.is(a, b)) return true;
  if (!isValidElement(a) || !isValidElement(b) || a.type !== b.type || a.key !== b.key) return false;
  const left = a.props as Record<string, ReactNode>;
  const right = b.props as Record<string, ReactNode>;
  const keys = Object.keys(left);
  return keys.length === Object.keys(right).length && keys.every((key) => key in right && sameNode(left[key], right[key]));
}

const sameStep = (a: WizardStep, b: WizardStep) =>
  a.id === b.id && a.testID === b.testID && a.schema === b.schema && sameNode(a.title, b.title) && sameNode(a.description, b.description) && sameNode(a.icon, b.icon);

/**
 * A shown step joins in registration order; one registered again keeps its place with its new data. A step drawn
 * again with equal data leaves the state as it is: its icon is a new element on every draw, and a new state would
 * draw the steps again, for ever.
 */
export function registerStep(state: WizardState, step: WizardStep): WizardState {
  const at = state.steps.findIndex((known) => known.id === step.id);
  if (at < 0) return { ...state, steps: [...state.steps, step] };
  if (sameStep(state.steps[at], step)) return state;
  const steps = [...state.steps];
  steps[at] = step;
  return { ...state, steps };
}

/** A hidden step leaves; the current index follows the steps it pointed at and stays in range. */
export function unregisterStep(state: WizardState, id: string): WizardState {
  const at = state.steps.findIndex((known) => known.id === id);
  if (at < 0) return state;
  const steps = state.steps.filter((known) => known.id !== id);
  if (steps.length === 0) return { steps, index: 0 };
  let index = at <= state.index ? Math.max(0, state.index - 1) : state.index;
  index = Math.min(index, steps.length - 1);
  return { steps, index };
}

/** Going outside the steps, or to the current one, changes nothing. */
export function goToStep(state: WizardState, index: number): WizardState {
  if (index < 0 || index >= state.steps.length || index === state.index) return state;
  return { ...state, index };
}

/** Back one step; from the first back to no step when unselecting is allowed. */
export function previousStep(state: WizardState, allowUnselect: boolean): WizardState {
  if (state.index === 0 && allowUnselect) return { ...state, index: NO_STEP };
  return goToStep(state, state.index - 1);
}

/** A submit on an open step that is not the last moves on; otherwise the form is submitted. */
export function submitMovesOn(state: WizardState): boolean {
  return state.index !== NO_STEP && state.index < state.steps.length - 1;
}

export interface WizardFlags {
  isFirst: boolean;
  isLast: boolean;
  isNone: boolean;
  canGoNext: boolean;
  canGoPrevious: boolean;
  progress: number;
  index: number;
  count: number;
}

export function wizardFlags(
  state: WizardState,
  { allowUnselect, dirty, valid, submitting }: { allowUnselect: boolean; dirty: boolean; valid: boolean; submitting: boolean },
): WizardFlags {
  const count = state.steps.length;
  const { index } = state;
  const isNone = index === NO_STEP;
  return {
    isFirst: index === 0,
    isLast: count > 0 && index === count - 1,
    isNone,
    canGoNext: (isNone && count > 0) || (dirty && valid && !submitting),
    canGoPrevious: (index > 0 || (index === 0 && allowUnselect)) && !submitting,
    progress: isNone || count === 0 ? 0 : ((index + 1) / count) * 100,
    index,
    count,
  };
}
