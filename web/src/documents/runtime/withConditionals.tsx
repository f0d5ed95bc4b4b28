"use client";

import type { ComponentType } from "react";
import { YStack } from "tamagui";
import { useDocumentFormSelection } from "@/documents/form/DocumentFormState";
import { evaluateConditionalState } from "./conditions";
import { ConditionalVisibilityContext } from "./contexts";
import { lazyBlockTraits, type ComponentTraits } from "./rendererRegistry";

type BlockProps = Record<string, unknown>;

export interface ConditionalOptions {
  /** A hidden block stays mounted (and keeps its value) without being laid out. */
  preserveHidden?: boolean;
}

const noValues: Readonly<Record<string, unknown>> = {};

// The three flags in one number, so that the block redraws only when one of them changes.
const VISIBLE = 1;
const REQUIRED = 2;
const DISABLED = 4;

function conditionalFlags(props: BlockProps, values: Readonly<Record<string, unknown>>): number {
  const { visible, required, disabled } = evaluateConditionalState(props, values);
  return (visible ? VISIBLE : 0) | (required ? REQUIRED : 0) | (disabled ? DISABLED : 0);
}

/** Evaluates a block's `visibleWhen`, `requiredWhen` and `disabledWhen` against the form's current values. */
export function withConditionals<P extends BlockProps>(Block: ComponentType<P>, { preserveHidden = false }: ConditionalOptions = {}) {
  function Conditional(props: P) {
    const flags = useDocumentFormSelection((store) => conditionalFlags(props, store.getSnapshot().values), conditionalFlags(props, noValues));
    const { visibleWhen: _visible, requiredWhen: _required, disabledWhen: _disabled, ...rest } = props;
    const state = { visible: (flags & VISIBLE) !== 0, required: (flags & REQUIRED) !== 0, disabled: (flags & DISABLED) !== 0 };
    if (!state.visible && !preserveHidden) return null;
    const block = <Block {...(rest as P)} disabled={state.disabled} required={state.required} />;
    return (
      <ConditionalVisibilityContext.Provider value={state.visible}>
        {state.visible ? block : <YStack display="none">{block}</YStack>}
      </ConditionalVisibilityContext.Provider>
    );
  }
  const traits = Block as ComponentTraits;
  return Object.assign(Conditional, {
    displayName: traits.displayName ?? Block.name,
    markdownType: traits.markdownType,
    inline: traits.inline,
    pendingLoad: lazyBlockTraits(Block)?.pendingLoad,
  });
}
