"use client";

import { ArrowLeft, ArrowRight } from "lucide-react";
import { useId, useLayoutEffect, useState, type ReactNode } from "react";
import { SizableText, Theme, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useDocumentFormStore } from "@/documents/form/DocumentFormState";
import { PaneContent } from "@/documents/form/paneReveal";
import { validateFieldScope } from "@/documents/form/validation";
import { useBlockState } from "@/documents/progress/DocumentProgress";
import { randomKey } from "@/documents/runtime/randomKey";
import { __ } from "@/i18n/localisation";
import { getStepDefinitions } from "./stepDefinitions";

/** The block state key of the active step; one per document, shared by its Steps blocks. */
export const STEPS_STATE_KEY = "__velkora_steps__";

export interface StepsProps {
  /** The Next button's text for steps without their own. */
  label?: string;
  /** The Previous button's text for steps without their own. */
  previous?: string;
  children?: ReactNode;
}

/**
 * The id of a step's boundary. Each block has ids of its own, so that with two Steps blocks in a document a step
 * validates only its own fields.
 */
export const stepBoundaryId = (blockKey: string, index: number) => `${STEPS_STATE_KEY}:${blockKey}:step-${index}`;

/** Marks the end of a step's fields in the form's registry. */
function StepBoundary({ componentId }: { componentId: string }) {
  const store = useDocumentFormStore();
  const [key] = useState(() => randomKey("step_boundary"));
  const [order] = useState(() => store?.createSubmitRegistryOrder() ?? 0);
  useLayoutEffect(() => {
    store?.registerStepBoundary(key, componentId, order);
    return () => store?.unregisterStepBoundary(key);
  }, [store, key, componentId, order]);
  return null;
}

function clampStep(value: unknown, count: number): number {
  const index = typeof value === "number" && Number.isInteger(value) ? value : 0;
  return Math.min(Math.max(index, 0), count - 1);
}

function StepsProgress({ index, count }: { index: number; count: number }) {
  const value = ((index + 1) / count) * 100;
  const labelId = useId();
  return (
    <YStack gap="$1.5">
      <SizableText id={labelId} size="$2" color="$color11" testID="Steps.ProgressLabel">
        {`${index + 1} of ${count}`}
      </SizableText>
      <YStack
        height={6}
        borderRadius={3}
        backgroundColor="$color5"
        overflow="hidden"
        testID="Steps.Progress"
        role="progressbar"
        aria-labelledby={labelId}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={Math.round(value)}
      >
        <YStack height="100%" width={`${value}%`} backgroundColor="$blue9" />
      </YStack>
    </YStack>
  );
}

/** A form shown one step at a time; Next moves on only when the step's required fields are filled. */
export function Steps({ label, previous, children }: StepsProps) {
  const steps = getStepDefinitions(children);
  const store = useDocumentFormStore();
  const [blockKey] = useState(() => randomKey("steps"));
  const [state, setState] = useBlockState(STEPS_STATE_KEY);
  const active = clampStep(state?.activeStepIndex, steps.length);
  const step = steps[active];

  const moveTo = (index: number) => setState({ activeStepIndex: index });
  const next = () => {
    if (store && !validateFieldScope(store, store.getStepFieldScope(stepBoundaryId(blockKey, active)))) return;
    moveTo(active + 1);
  };

  return (
    <YStack gap="$3" marginVertical="$3" testID="Steps">
      {steps.length > 1 ? <StepsProgress index={active} count={steps.length} /> : null}
      {steps.map((definition, index) => (
        <YStack key={index} display={index === active ? "flex" : "none"} testID={`Steps.Step.${index}`}>
          <PaneContent shown={index === active} open={() => moveTo(index)}>{definition.content}</PaneContent>
          <StepBoundary componentId={stepBoundaryId(blockKey, index)} />
        </YStack>
      ))}
      {steps.length > 1 ? (
        <XStack gap="$3">
          {active > 0 ? (
            <Button testID="Steps.Previous" icon={<ArrowLeft size={16} />} onPress={() => moveTo(active - 1)}>
              {step.previous ?? previous ?? __("Previous")}
            </Button>
          ) : null}
          {active < steps.length - 1 ? (
            <Theme name="blue">
              <Button testID="Steps.Next" flex={1} iconAfter={<ArrowRight size={16} />} onPress={next}>
                {step.label ?? label ?? __("Next")}
              </Button>
            </Theme>
          ) : null}
        </XStack>
      ) : null}
    </YStack>
  );
}
