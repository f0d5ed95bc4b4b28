"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import isEqual from "lodash/isEqual";

/** One message per field that is not valid. */
export type FieldErrors<Values> = Partial<Record<keyof Values & string, string>>;

/** What a form is checked against: the errors of the values, at once or after a look-up. */
export type ValidationSchema<Values> = (values: Values) => FieldErrors<Values> | Promise<FieldErrors<Values>>;

export interface FormStateOptions<Values> {
  initialValues: Values;
  validate?: ValidationSchema<Values>;
  onSubmit: (values: Values) => unknown | Promise<unknown>;
  /** Checks the first values too; otherwise errors show only once something has changed. */
  validateOnMount?: boolean;
}

export interface FormState<Values> {
  values: Values;
  errors: FieldErrors<Values>;
  dirty: boolean;
  valid: boolean;
  submitting: boolean;
  setFieldValue<K extends keyof Values>(field: K, value: Values[K]): void;
  /** Runs the submit; a failure is handed back to the caller and the form stays as it was. */
  submit(): Promise<void>;
}

/** A form's values, their errors under the current schema, and whether it has changed or is being sent. */
export function useFormState<Values>({ initialValues, validate, onSubmit, validateOnMount = true }: FormStateOptions<Values>): FormState<Values> {
  const [initial] = useState(initialValues);
  const [values, setValues] = useState(initialValues);
  const [errors, setErrors] = useState<FieldErrors<Values>>({});
  const [checking, setChecking] = useState(!!validate && validateOnMount);
  const [submitting, setSubmitting] = useState(false);
  const latest = useRef({ values, onSubmit });
  latest.current = { values, onSubmit };

  useEffect(() => {
    if (!validate || (!validateOnMount && values === initial)) {
      setErrors({});
      setChecking(false);
      return;
    }
    let current = true;
    setChecking(true);
    void Promise.resolve(validate(values))
      .catch(() => ({}) as FieldErrors<Values>)
      .then((found) => {
        if (!current) return;
        setErrors(found);
        setChecking(false);
      });
    return () => {
      current = false;
    };
  }, [values, validate, validateOnMount, initial]);

  const setFieldValue = useCallback(<K extends keyof Values>(field: K, value: Values[K]) => {
    setValues((previous) => ({ ...previous, [field]: value }));
  }, []);

  const submit = useCallback(async () => {
    setSubmitting(true);
    try {
      await latest.current.onSubmit(latest.current.values);
    } finally {
      setSubmitting(false);
    }
  }, []);

  return {
    values,
    errors,
    dirty: !isEqual(values, initial),
    valid: !checking && Object.values(errors).every((message) => !message),
    submitting,
    setFieldValue,
    submit,
  };
}
