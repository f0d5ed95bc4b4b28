"use client";

import type { ComponentType } from "react";
import { YStack } from "tamagui";
import { lazyBlockTraits } from "@/blocks/lazyBlock";
import type { MarkdownComponentTraits } from "@/blocks/markdown/blockContent";
import { useOptionalDocumentFormState } from "@/documents/form/DocumentFormState";
import { evaluateConditionalState } from "./conditions";
import { ConditionalVisibilityContext } from "./contexts";

type BlockProps = Record<string, unknown>;

export interface ConditionalOptions {
  /** A hidden block stays mounted (and keeps its value) without being laid out. */
  preserveHidden?: boolean;
}

const noValues: Readonly<Record<string, unknown>> = {};

/** Evaluates a block's `visibleWhen`, `requiredWhen` and `disabledWhen` against the form's current values. */
export function withConditionals<P extends BlockProps>(Block: ComponentType<P>, { preserveHidden = false }: ConditionalOptions = {}) {
  function Conditional(props: P) {
    const form = useOptionalDocumentFormState();
    const { visibleWhen: _visible, requiredWhen: _required, disabledWhen: _disabled, ...rest } = props;
    const state = evaluateConditionalState(props, form?.values ?? noValues);
    if (!state.visible && !preserveHidden) return null;
    const block = <Block {...(rest as P)} disabled={state.disabled} required={state.required} />;
    return (
      <ConditionalVisibilityContext.Provider value={state.visible}>
        {state.visible ? block : <YStack display="none">{block}</YStack>}
      </ConditionalVisibilityContext.Provider>
    );
  }
  const traits = Block as MarkdownComponentTraits;
  return Object.assign(Conditional, {
    displayName: traits.displayName ?? Block.name,
    markdownType: traits.markdownType,
    inline: traits.inline,
    pendingLoad: lazyBlockTraits(Block)?.pendingLoad,
  });
}
