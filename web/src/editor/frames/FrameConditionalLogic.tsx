"use client";

// The frame's conditional logic: its menu item and its panel, over the components of the editor's whole text.
import { markdown$, rootEditor$, useCellValue } from "@mdxeditor/editor";
import { $addUpdateTag, type LexicalEditor, type NodeKey } from "lexical";
import { GitBranch } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef } from "react";
import { canHaveConditionalLogic, conditionalLogicPanelShown, type ElementChange } from "@/editor/conditions/conditionalLogic";
import { ConditionalLogicPanel, toggleConditionalLogicFor, useConditionalLogic } from "@/editor/conditions/ConditionalLogicPanel";
import type { JsxElement } from "@/editor/conditions/referenceOptions";
import { __ } from "@/i18n/localisation";
import { attributesToProperties, propertiesToAttributes } from "./attributes";
import { $replaceComponentElement, readComponentTree } from "./documentTree";
import { ReorderGripMenuItem } from "./ReorderGrip";

export interface FrameLogicProps {
  element: JsxElement;
  nodeKey: NodeKey;
  /** Merges properties over the frame's own element, as one undo step. */
  writeOwn: (partial: Record<string, unknown>) => void;
}

/** Writes condition changes: the frame's own through its node, others (ids given to referenced components) in place. */
function writeChanges(rootEditor: LexicalEditor | null, self: JsxElement, writeOwn: FrameLogicProps["writeOwn"], changes: readonly ElementChange[]) {
  const others = changes.filter((change) => change.element !== self);
  if (rootEditor && others.length > 0) {
    rootEditor.update(
      () => {
        $addUpdateTag("history-push");
        for (const { element, properties } of others) {
          $replaceComponentElement(element, { ...element, attributes: propertiesToAttributes({ ...attributesToProperties(element.attributes), ...properties }, element.attributes) });
        }
      },
      { discrete: true },
    );
  }
  const own = changes.find((change) => change.element === self);
  if (own) writeOwn(own.properties);
}

function useFrameLogicHost({ element, nodeKey, writeOwn }: FrameLogicProps) {
  const rootEditor = useCellValue(rootEditor$);
  // The text is read again whenever it changes, so options follow renamed and added components.
  const markdown = useCellValue(markdown$);
  // eslint-disable-next-line react-hooks/exhaustive-deps -- `markdown` is what makes the tree worth reading again.
  const tree = useMemo(() => (rootEditor ? readComponentTree(rootEditor, nodeKey) : { type: "root" as const, children: [] }), [rootEditor, nodeKey, markdown]);
  const onChange = useCallback((changes: ElementChange[]) => writeChanges(rootEditor, element, writeOwn, changes), [rootEditor, element, writeOwn]);
  return { tree, element, onChange };
}

/** "Add conditional logic" / "Close conditional logic"; mounted while the frame's menu is open. */
export function ConditionalLogicMenuItem({ open, onOpenChange, ...props }: FrameLogicProps & { open: boolean; onOpenChange: (open: boolean) => void }) {
  const host = useFrameLogicHost(props);
  const logic = useConditionalLogic(host, open);
  return (
    <ReorderGripMenuItem
      title={open ? __("Close conditional logic") : __("Add conditional logic")}
      icon={<GitBranch size={14} />}
      disabled={!open && !canHaveConditionalLogic(logic.state)}
      onPress={() => onOpenChange(toggleConditionalLogicFor(logic, open))}
      testID="JsxEditor.ActionMenu.ConditionalLogic"
    />
  );
}

/** The panel under the form; it closes itself once its last rule and action are gone. */
export function FrameConditionalLogicPanel({ onClosed, ...props }: FrameLogicProps & { onClosed: () => void }) {
  const host = useFrameLogicHost(props);
  const logic = useConditionalLogic(host);
  const shown = conditionalLogicPanelShown(logic.state, true);
  // The rule written when the panel opened may arrive a render later: only a panel that was shown closes.
  const wasShown = useRef(false);
  useEffect(() => {
    if (shown) wasShown.current = true;
    else if (wasShown.current) onClosed();
  }, [shown, onClosed]);
  return <ConditionalLogicPanel {...host} />;
}
