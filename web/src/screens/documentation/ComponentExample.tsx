"use client";

import { Text, YStack } from "tamagui";
import { CodeBlock } from "@/blocks/markdown/CodeBlock";
import { componentNameToSlug, getComponentDocumentationBySlug } from "@/documentation/componentDocumentation";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { __ } from "@/i18n/localisation";

export interface ComponentExampleProps {
  componentName?: string;
  exampleIndex?: number | string;
}

const previewScrolling = { scrollEnabled: false, contentContainerStyle: { padding: 16, paddingBottom: 16, paddingHorizontal: 16 } };

/** One example of a component: a live, inert preview with its own form state, then its source. */
export function ComponentExample({ componentName = "", exampleIndex = 0 }: ComponentExampleProps) {
  const example = getComponentDocumentationBySlug(componentNameToSlug(componentName))?.examples[Number(exampleIndex)];
  if (!example) {
    return (
      <Text testID="ComponentExample.Unavailable" color="$red10">
        {__("Example unavailable.")}
      </Text>
    );
  }
  return (
    <YStack testID={`ComponentExample.${componentName}.${exampleIndex}`} gap="$3" marginVertical="$3">
      <YStack testID="ComponentExample.Preview" borderWidth={1} borderColor="$borderColor" borderRadius="$4" backgroundColor="$background" overflow="hidden">
        <MdxDocument doc={null} isolated preview scrollViewProps={previewScrolling}>
          {example.mdx}
        </MdxDocument>
      </YStack>
      <YStack testID="ComponentExample.Source">
        <CodeBlock code={example.mdx} language="jsx" />
      </YStack>
    </YStack>
  );
}
