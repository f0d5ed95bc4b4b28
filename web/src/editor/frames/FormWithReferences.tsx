"use client";

// Forms that point at other components of the text (a result's inputs, a chart's Data components, a Data
// component's submission sources) get them here, collected from the editor's current text.
import { markdown$, useCellValue } from "@mdxeditor/editor";
import { useMemo, type ComponentType, type ReactNode } from "react";
import { parseMdxText } from "@/documents/mdx/mdxText";
import { collectReferenceOptions, jsxElementsOf, referenceKindsFor } from "@/editor/conditions/referenceOptions";
import { attributesToProperties } from "./attributes";

export type ComponentForm = ComponentType<Record<string, unknown> & { onChange: (partial: Record<string, unknown>) => void; children?: ReactNode }>;

export const needsReferences = (name: string) => name === "Result" || name === "Data" || name.startsWith("Chart.");

const NEW_DATA_LABEL = "New data";

/** "New data", or "New data 2", "New data 3"… when that label is taken. */
function freeDataLabel(taken: readonly string[]): string {
  if (!taken.includes(NEW_DATA_LABEL)) return NEW_DATA_LABEL;
  let number = 2;
  while (taken.includes(`${NEW_DATA_LABEL} ${number}`)) number += 1;
  return `${NEW_DATA_LABEL} ${number}`;
}

export function FormWithReferences({ Form, name, formProps, onAddData }: { Form: ComponentForm; name: string; formProps: Record<string, unknown> & { onChange: (partial: Record<string, unknown>) => void }; onAddData: (label: string) => void }) {
  const markdown = useCellValue(markdown$);
  const tree = useMemo(() => parseMdxText(markdown), [markdown]);
  const options = useMemo(() => collectReferenceOptions(tree, null, referenceKindsFor(name, { panelOpen: false, hasRulesOrTriggers: false })), [tree, name]);
  const inputs = useMemo(() => options.inputVariables.map((variable) => ({ name: variable.name, label: variable.label })), [options.inputVariables]);
  const addData = () => {
    const labels = jsxElementsOf(tree)
      .filter((element) => element.name === "Data")
      .map((element) => attributesToProperties(element.attributes).label)
      .filter((label): label is string => typeof label === "string");
    onAddData(freeDataLabel(labels));
  };
  if (name === "Result") return <Form {...formProps} inputs={inputs} />;
  if (name === "Data") return <Form {...formProps} sourceComponentOptions={options.sourceComponentOptions} />;
  return <Form {...formProps} dataOptions={options.dataOptions} onAddData={addData} />;
}
