"use client";

import { useCallback, useContext, useLayoutEffect, useRef, useState } from "react";
import { useOptionalDocumentProgress } from "@/documents/progress/DocumentProgress";
import { ConditionalVisibilityContext } from "@/documents/runtime/contexts";
import { randomKey } from "@/documents/runtime/randomKey";
import { INPUT_REFERENCE } from "@/documents/runtime/references";
import { useDocumentFormSelection, useDocumentFormStore } from "./DocumentFormState";
import { usePaneReveal } from "./paneReveal";

export interface RegistrationProfile {
  automaticNamePrefix: string;
  registryKeyPrefix: string;
  referenceKeyPrefix: string;
  /** Without a derivable name, the label itself is the field's name. */
  labelAsName: boolean;
  /** An unset value shows the initial value. */
  initialValueFallback: boolean;
}

const INPUT_PROFILE: RegistrationProfile = {
  automaticNamePrefix: "input",
  registryKeyPrefix: "submit_field",
  referenceKeyPrefix: "input_reference",
  labelAsName: false,
  initialValueFallback: false,
};

const ANSWER_BLOCK_PROFILE: RegistrationProfile = {
  automaticNamePrefix: "component",
  registryKeyPrefix: "submit_component",
  referenceKeyPrefix: "component_reference",
  labelAsName: true,
  initialValueFallback: true,
};

export interface FieldRegistrationInput {
  /** The `name` of an input, the interaction component id of an answer block. */
  name?: string | null;
  id?: string | null;
  /** The label by which the field is referenced (answer blocks: label, else prompt). */
  label?: string | null;
  required?: boolean;
  initialValue?: unknown;
}

export interface FieldRegistration {
  finalName: string;
  value: unknown;
  error: string | null;
  updateValue: (value: unknown) => void;
  isSubmitField: boolean;
}

const present = (text: string | null | undefined): text is string => typeof text === "string" && text !== "";

function useSubmitFieldRegistrationLifecycle(profile: RegistrationProfile, input: FieldRegistrationInput): FieldRegistration {
  const store = useDocumentFormStore();
  const progress = useOptionalDocumentProgress();
  const active = useContext(ConditionalVisibilityContext);
  const reveal = usePaneReveal();
  const [keys] = useState(() => ({
    registry: randomKey(profile.registryKeyPrefix),
    reference: randomKey(profile.referenceKeyPrefix),
    automatic: randomKey(profile.automaticNamePrefix),
  }));
  // Parents render before children and siblings in document order, so first-render numbers follow the document.
  const [order] = useState(() => store?.createSubmitRegistryOrder() ?? 0);

  const { name, id, label, required = false, initialValue } = input;
  const byLabel = !present(name) && !present(id) && present(label);
  // Each part of the form is read on its own, so that a key typed in another field does not redraw this one.
  const labelName = useDocumentFormSelection((form) => (byLabel ? form.getInputName(label, null, keys.reference) : null), null);
  let finalName: string;
  if (present(name)) finalName = name;
  else if (present(id)) finalName = id;
  else if (present(label) && store) finalName = labelName ?? keys.automatic;
  else if (present(label) && profile.labelAsName) finalName = label;
  else finalName = keys.automatic;

  const draft = progress?.getDraftValue(finalName);
  const formInitial = useDocumentFormSelection((form) => form.getSnapshot().initialValues[finalName], undefined);
  const formValue = useDocumentFormSelection((form) => form.getSnapshot().values[finalName], undefined);
  const error = useDocumentFormSelection((form) => form.getSnapshot().errors[finalName] ?? null, null);
  const effectiveInitial = formInitial !== undefined ? formInitial : draft !== undefined ? draft : initialValue;
  const initialJson = JSON.stringify(effectiveInitial ?? null);
  const previousName = useRef<string | null>(null);

  useLayoutEffect(() => {
    if (!store) return;
    if (byLabel) store.registerReference({ key: keys.reference, componentName: INPUT_REFERENCE, properties: { label, name: null } });
    if (previousName.current !== null && previousName.current !== finalName) store.renameComponent(previousName.current, finalName);
    previousName.current = finalName;
    store.registerComponent(finalName, required, effectiveInitial);
    store.registerSubmitField(keys.registry, finalName, order, active);
    store.setFieldReveal(keys.registry, finalName, reveal);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the initial value is compared by its JSON, so an equal new object does not register again.
  }, [store, byLabel, label, finalName, required, initialJson, active, keys, order, reveal]);

  useLayoutEffect(
    () => () => {
      if (!store || previousName.current === null) return;
      store.unregisterSubmitField(keys.registry);
      store.unregisterComponent(previousName.current);
      store.unregisterReference(keys.reference);
    },
    [store, keys],
  );

  let value = formValue;
  if (value === undefined) value = draft;
  if (value === undefined && profile.initialValueFallback) value = effectiveInitial;

  const updateValue = useCallback(
    (next: unknown) => {
      store?.updateValue(finalName, next);
      progress?.saveDraftValue(finalName, next);
    },
    [store, progress, finalName],
  );

  return { finalName, value, error, updateValue, isSubmitField: store !== null };
}

export const useInputRegistration = (input: FieldRegistrationInput) => useSubmitFieldRegistrationLifecycle(INPUT_PROFILE, input);

export const useSubmitFieldRegistration = (input: FieldRegistrationInput) => useSubmitFieldRegistrationLifecycle(ANSWER_BLOCK_PROFILE, input);
