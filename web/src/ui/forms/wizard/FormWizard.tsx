"use client";

import { createContext, useCallback, useContext, useEffect, useMemo, useReducer, useRef, type ReactNode } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { pressOnEnterOrSpace } from "@/ui/keyboardPress";
import { useFormState, type FormState, type ValidationSchema } from "../formState";
import {
  goToStep,
  initialWizardState,
  NO_STEP,
  previousStep,
  registerStep,
  submitMovesOn,
  unregisterStep,
  wizardFlags,
  type WizardFlags,
  type WizardState,
  type WizardStep,
} from "./wizardSteps";

export interface FormWizardContent<Values> extends WizardFlags {
  form: FormState<Values>;
  steps: WizardStep[];
  /** Submits: the next step, or the form's submit on the last step or with no step selected. */
  goNext(): Promise<void>;
  goPrevious(): void;
  goTo(index: number): void;
  /** Back to no step selected, where allowed. */
  unselect(): void;
}

type Action = { type: "register"; step: WizardStep } | { type: "unregister"; id: string } | { type: "set"; state: WizardState };

function reduce(state: WizardState, action: Action): WizardState {
  if (action.type === "register") return registerStep(state, action.step);
  if (action.type === "unregister") return unregisterStep(state, action.id);
  return action.state;
}

interface WizardContextValue extends Omit<FormWizardContent<unknown>, "form"> {
  register(step: WizardStep): void;
  unregister(id: string): void;
  currentId: string | undefined;
}

const WizardContext = createContext<WizardContextValue | null>(null);

function useWizard(): WizardContextValue {
  const wizard = useContext(WizardContext);
  if (!wizard) throw new Error("A wizard step is drawn outside its FormWizard");
  return wizard;
}

export interface FormWizardProps<Values> {
  initialValues: Values;
  onSubmit: (values: Values) => unknown | Promise<unknown>;
  onStepChange?: (index: number, values: Values) => void;
  validateOnMount?: boolean;
  allowUnselect?: boolean;
  children: (wizard: FormWizardContent<Values>) => ReactNode;
}

/** A form in steps: each shown step registers itself, and the form is checked against the current step's schema. */
export function FormWizard<Values>({ initialValues, onSubmit, onStepChange, validateOnMount = true, allowUnselect = false, children }: FormWizardProps<Values>) {
  const [state, dispatch] = useReducer(reduce, allowUnselect, initialWizardState);
  const latest = useRef({ state, onStepChange, onSubmit });
  latest.current = { state, onStepChange, onSubmit };
  // A step's schema is written for the values of the wizard it is drawn in.
  const schema = state.steps[state.index]?.schema as ValidationSchema<Values> | undefined;
  const form = useFormState<Values>({ initialValues, validate: schema, validateOnMount, onSubmit: (values) => latest.current.onSubmit(values) });
  const valuesRef = useRef(form.values);
  valuesRef.current = form.values;

  const move = useCallback((next: WizardState) => {
    if (next.index === latest.current.state.index) return;
    dispatch({ type: "set", state: next });
    latest.current.onStepChange?.(next.index, valuesRef.current);
  }, []);
  const register = useCallback((step: WizardStep) => dispatch({ type: "register", step }), []);
  const unregister = useCallback((id: string) => dispatch({ type: "unregister", id }), []);

  const flags = wizardFlags(state, { allowUnselect, dirty: form.dirty, valid: form.valid, submitting: form.submitting });
  const content: FormWizardContent<Values> & WizardContextValue = {
    ...flags,
    form,
    steps: state.steps,
    currentId: state.steps[state.index]?.id,
    register,
    unregister,
    goNext: async () => {
      const current = latest.current.state;
      if (submitMovesOn(current)) move({ ...current, index: current.index + 1 });
      else await form.submit();
    },
    goPrevious: () => move(previousStep(latest.current.state, allowUnselect)),
    goTo: (index) => move(goToStep(latest.current.state, index)),
    unselect: () => {
      if (allowUnselect) move({ ...latest.current.state, index: NO_STEP });
    },
  };
  return <WizardContext.Provider value={content}>{children(content)}</WizardContext.Provider>;
}

interface FormWizardStepProps extends WizardStep {
  visible?: boolean;
  children?: ReactNode;
}

/** One step: registered while visible, its content drawn only while it is the current step. */
function Step({ visible = true, children, id, testID, schema, title, description, icon }: FormWizardStepProps) {
  const { register, unregister, currentId } = useWizard();
  const step = useMemo(() => ({ id, testID, schema, title, description, icon }), [id, testID, schema, title, description, icon]);
  useEffect(() => {
    if (!visible) return;
    register(step);
  }, [visible, step, register]);
  useEffect(() => {
    if (!visible) return;
    return () => unregister(id);
  }, [visible, id, unregister]);
  return visible && currentId === id ? <>{children}</> : null;
}

/** The steps as cards to choose from; the current one is outlined in blue. */
function Menu() {
  const { steps, index, goTo } = useWizard();
  return (
    <YStack gap="$3" testID="FormWizard.Menu">
      {steps.map((step, position) => {
        const current = position === index;
        return (
          <XStack
            key={step.id}
            testID={step.testID ?? `FormWizard.Step:${position}`}
            role="button"
            aria-current={current ? "step" : undefined}
            cursor="pointer"
            gap="$3"
            alignItems="center"
            padding="$3"
            borderRadius="$4"
            borderWidth={current ? 2 : 1}
            borderColor={current ? "$blue10" : "$borderColor"}
            backgroundColor={current ? "$blue2" : "$background"}
            hoverStyle={{ backgroundColor: current ? "$blue3" : "$color2" }}
            focusVisibleStyle={{ outlineWidth: 2, outlineStyle: "solid", outlineColor: "$blue9" }}
            onPress={() => goTo(position)}
            tabIndex={0}
            onKeyDown={pressOnEnterOrSpace(() => goTo(position))}
          >
            {step.icon ? <YStack>{step.icon}</YStack> : null}
            <YStack flex={1} minWidth={0} gap="$1">
              <SizableText size="$4" fontWeight="600">
                {step.title}
              </SizableText>
              {step.description ? (
                <SizableText size="$2" color="$color10">
                  {step.description}
                </SizableText>
              ) : null}
            </YStack>
          </XStack>
        );
      })}
    </YStack>
  );
}

FormWizard.Step = Step;
FormWizard.Menu = Menu;
