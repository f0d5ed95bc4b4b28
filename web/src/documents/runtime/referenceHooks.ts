"use client";

import { useLayoutEffect, useState } from "react";
import { FORM_STATE_OUTSIDE_PROVIDER, useDocumentFormSelection, useDocumentFormStore } from "@/documents/form/DocumentFormState";
import { randomKey } from "./randomKey";
import { getMdxReferenceId, type ReferenceProperties } from "./references";

export type ReferenceInput = Pick<ReferenceProperties, "id" | "label" | "name" | "prompt" | "submit">;

function referenceProperties({ id, label, name, prompt, submit }: ReferenceInput): ReferenceProperties {
  return { id: id ?? null, label: label ?? null, name: name ?? null, prompt: prompt ?? null, submit: submit ?? null };
}

function useReferenceRegistration(componentName: string, input: ReferenceInput, required: boolean): string | null {
  const form = useDocumentFormStore();
  if (!form && required) throw new Error(FORM_STATE_OUTSIDE_PROVIDER);
  const [key] = useState(() => randomKey("reference"));
  const properties = referenceProperties(input);
  const propertiesJson = JSON.stringify(properties);
  const registerReference = form?.registerReference;
  const unregisterReference = form?.unregisterReference;
  const resolved = useDocumentFormSelection((store) => store.getReferenceId(componentName, properties, key), null);

  useLayoutEffect(() => {
    registerReference?.({ key, componentName, properties: JSON.parse(propertiesJson) as ReferenceProperties });
  }, [registerReference, key, componentName, propertiesJson]);
  useLayoutEffect(() => () => unregisterReference?.(key), [unregisterReference, key]);

  return form ? resolved : getMdxReferenceId(properties);
}

/** Registers the calling block's reference while it is mounted and returns its resolved name. */
export function useResolvedMdxReferenceId(componentName: string, input: ReferenceInput): string | null {
  return useReferenceRegistration(componentName, input, true);
}

/** The same, also outside a form state, where the name is the first text the author gave. */
export function useOptionalResolvedMdxReferenceId(componentName: string, input: ReferenceInput): string | null {
  return useReferenceRegistration(componentName, input, false);
}
