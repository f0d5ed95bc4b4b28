import {
  getScopedMdxReferenceEntries,
  INPUT_REFERENCE,
  resolveOptionsFor,
  resolveProjectedMdxReferenceValue,
  getReferenceBaseValue,
  type ReferenceEntry,
  type ReferenceProperties,
} from "@/documents/runtime/references";
import { dataSetsEqual, type DataSet } from "./dataSet";
import type { RevealPane } from "./paneReveal";
import { getBoundaryFieldScope, putRegistryEntry, type SubmitRegistryEntry } from "./submitRegistry";

// Everything a reader enters in one document view. The rendered part is an immutable snapshot that changes on
// every update; the submit registry lives beside it, so fields registering themselves do not redraw the view.

export type FormValues = Readonly<Record<string, unknown>>;

export interface DocumentFormSnapshot {
  initialValues: FormValues;
  values: FormValues;
  errors: Readonly<Record<string, string | null>>;
  required: Readonly<Record<string, boolean>>;
  componentOrder: readonly string[];
  dataRegistry: Readonly<Record<string, DataSet>>;
  references: readonly ReferenceEntry[];
}

// Stands for a field that has not registered its label yet, so it sees the name it would get.
const UNREGISTERED_REFERENCE_KEY = "__unregistered_reference__";

function without<T>(record: Readonly<Record<string, T>>, key: string): Record<string, T> {
  const { [key]: _removed, ...rest } = record;
  return rest;
}

export function createDocumentFormStore(initialValues: FormValues = {}) {
  let snapshot: DocumentFormSnapshot = {
    initialValues,
    values: { ...initialValues },
    errors: {},
    required: {},
    componentOrder: [],
    dataRegistry: {},
    references: [],
  };
  let registry: readonly SubmitRegistryEntry[] = [];
  let orderCounter = 0;
  // By registry key: how to open the closed panes around a field (fields outside panes have none).
  const reveals = new Map<string, { name: string; reveal: RevealPane }>();
  const listeners = new Set<() => void>();

  const update = (next: Partial<DocumentFormSnapshot>) => {
    snapshot = { ...snapshot, ...next };
    for (const listener of listeners) listener();
  };

  const removeRegistryEntry = (key: string) => {
    registry = registry.filter((entry) => entry.key !== key);
    reveals.delete(key);
  };

  const store = {
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    getSnapshot: () => snapshot,

    registerComponent(name: string, required = false, initialValue?: unknown) {
      const next: Partial<DocumentFormSnapshot> = {};
      if (!snapshot.componentOrder.includes(name)) next.componentOrder = [...snapshot.componentOrder, name];
      if ((snapshot.required[name] === true) !== required) {
        next.required = { ...snapshot.required, [name]: required };
      }
      if (initialValue !== undefined && snapshot.values[name] === undefined) next.values = { ...snapshot.values, [name]: initialValue };
      if (Object.keys(next).length > 0) update(next);
    },
    unregisterComponent(name: string) {
      update({ componentOrder: snapshot.componentOrder.filter((entry) => entry !== name), required: without(snapshot.required, name) });
    },
    renameComponent(from: string, to: string) {
      if (from === to) return;
      const move = <T>(record: Readonly<Record<string, T>>) =>
        Object.hasOwn(record, from) ? { ...without(record, from), [to]: record[from] } : record;
      registry = registry.map((entry) => (entry.type === "field" && entry.name === from ? { ...entry, name: to } : entry));
      update({
        componentOrder: snapshot.componentOrder.includes(to)
          ? snapshot.componentOrder.filter((entry) => entry !== from)
          : snapshot.componentOrder.map((entry) => (entry === from ? to : entry)),
        required: move(snapshot.required),
        values: move(snapshot.values),
        errors: move(snapshot.errors),
        dataRegistry: move(snapshot.dataRegistry),
      });
    },
    updateValue(name: string, value: unknown) {
      const errors = snapshot.errors[name] ? { ...snapshot.errors, [name]: null } : snapshot.errors;
      update({ values: { ...snapshot.values, [name]: value }, errors });
    },
    setError(name: string, error: string | null) {
      if ((snapshot.errors[name] ?? null) === error) return;
      update({ errors: { ...snapshot.errors, [name]: error } });
    },
    populateValues(values: FormValues) {
      update({ values: { ...snapshot.values, ...values }, initialValues: { ...snapshot.initialValues, ...values }, errors: {} });
    },

    createSubmitRegistryOrder: () => ++orderCounter,
    registerSubmitField(key: string, name: string, order: number, active = true) {
      if (!key || !name) return;
      registry = putRegistryEntry(registry, { type: "field", key, name, order, active });
    },
    registerSubmitBoundary(key: string, componentId: string, order: number) {
      if (!key || !componentId) return;
      registry = putRegistryEntry(registry, { type: "submit", key, componentId, order });
    },
    registerStepBoundary(key: string, componentId: string, order: number) {
      if (!key || !componentId) return;
      registry = putRegistryEntry(registry, { type: "step", key, componentId, order });
    },
    /** How to open the panes around the field registered under `key`; null when it stands in none. */
    setFieldReveal(key: string, name: string, reveal: RevealPane | null) {
      if (reveal) reveals.set(key, { name, reveal });
      else reveals.delete(key);
    },
    /** Opens the panes around the first listed field that shows an error. */
    revealFirstError(fieldNames: readonly string[]) {
      const failed = fieldNames.find((name) => snapshot.errors[name]);
      if (failed === undefined) return;
      for (const entry of reveals.values()) {
        if (entry.name === failed) {
          entry.reveal();
          return;
        }
      }
    },
    unregisterSubmitField: (key: string) => removeRegistryEntry(key),
    unregisterSubmitBoundary: (key: string) => removeRegistryEntry(key),
    unregisterStepBoundary: (key: string) => removeRegistryEntry(key),
    getSubmitFieldScope: (componentId: string) => getBoundaryFieldScope(registry, "submit", componentId),
    getStepFieldScope: (componentId: string) => getBoundaryFieldScope(registry, "step", componentId),

    registerData(name: string, dataSet: DataSet) {
      const existing = snapshot.dataRegistry[name];
      if (existing && dataSetsEqual(existing, dataSet)) return;
      update({ dataRegistry: { ...snapshot.dataRegistry, [name]: dataSet } });
    },
    unregisterData(name: string) {
      if (Object.hasOwn(snapshot.dataRegistry, name)) update({ dataRegistry: without(snapshot.dataRegistry, name) });
    },

    registerReference(entry: ReferenceEntry) {
      const index = snapshot.references.findIndex((existing) => existing.key === entry.key);
      const current = snapshot.references[index];
      if (current && current.componentName === entry.componentName && JSON.stringify(current.properties) === JSON.stringify(entry.properties)) return;
      update({
        references: index < 0 ? [...snapshot.references, entry] : snapshot.references.map((existing, at) => (at === index ? entry : existing)),
      });
    },
    unregisterReference(key: string) {
      if (snapshot.references.some((entry) => entry.key === key)) update({ references: snapshot.references.filter((entry) => entry.key !== key) });
    },
    /** The resolved name of a registered (or about to register) block within its scope. */
    getReferenceId(componentName: string, properties: ReferenceProperties, key?: string): string | null {
      const target = { key, componentName, properties };
      const scoped = getScopedMdxReferenceEntries(snapshot.references, componentName);
      return resolveProjectedMdxReferenceValue(scoped, target, resolveOptionsFor(componentName)) ?? getReferenceBaseValue(target);
    },
    /** The name of a field known by its label: its own name, else the numbered camel case of the label. */
    getInputName(label: string, name: string | null | undefined, key?: string): string | null {
      if (name) return name;
      return store.getReferenceId(INPUT_REFERENCE, { label, name: null }, key ?? UNREGISTERED_REFERENCE_KEY);
    },
  };
  return store;
}

export type DocumentFormStore = ReturnType<typeof createDocumentFormStore>;
