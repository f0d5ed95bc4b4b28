"use client";

// A component in the text, shown as a frame: a header whose grip opens the component's actions and moves it, the
// component's form over its properties, and a nested text editor for what it contains.
import { NESTED_EDITOR_UPDATED_COMMAND, useNestedEditorContext, type JsxEditorProps } from "@mdxeditor/editor";
import { $addUpdateTag, $getNodeByKey, $parseSerializedNode, type LexicalNode } from "lexical";
import { ArrowDown, ArrowUp, SlidersHorizontal, ToggleLeft, ToggleRight, Trash2 } from "lucide-react";
import type { MdxJsxFlowElement } from "mdast-util-mdx";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { getComponentDefinition } from "@/documents/model/componentDefinitions";
import { componentDisplayName, getComponentCatalogEntry } from "@/editor/picker/componentCategories";
import { loadComponentEditor } from "@/editor/picker/componentEditors";
import { __ } from "@/i18n/localisation";
import { ConditionalLogicMenuItem, FrameConditionalLogicPanel } from "./FrameConditionalLogic";
import { FollowingNestedEditor, ownContent, withOwnContent } from "./FollowingNestedEditor";
import { FormWithReferences, needsReferences, type ComponentForm } from "./FormWithReferences";
import ReorderGrip, { ReorderGripMenuItem } from "./ReorderGrip";
import { attributesToProperties, propertiesToAttributes } from "./attributes";
import { itemsOf, listsItems, openedElement } from "./childList";
import { ChildList, useContainerItems } from "./ContainerChildren";
import type { DomDragLayout } from "./dropDrag";
import { dragStepDistance, moveBySteps, moveToIndex } from "./moves";
import { anchorHistoryAt, useSharedHistory } from "./sharedHistory";

function formOf(loaded: unknown): ComponentForm | null {
  if (typeof loaded === "function") return loaded as ComponentForm;
  if (loaded && typeof loaded === "object" && typeof (loaded as { default?: unknown }).default === "function") return (loaded as { default: ComponentForm }).default;
  return null;
}

const personalizationOf = (form: ComponentForm | null): ComponentForm | null => {
  const panel = (form as { Personalization?: unknown } | null)?.Personalization;
  return typeof panel === "function" ? (panel as ComponentForm) : null;
};

interface ElementNode extends LexicalNode {
  getMdastNode(): MdxJsxFlowElement;
  setMdastNode(node: MdxJsxFlowElement): void;
}

/** Places a node among its siblings by a signed number of places, or at an index among the others. */
function $moveNode(node: LexicalNode, move: { steps: number } | { index: number }): boolean {
  const parent = node.getParent();
  if (!parent) return false;
  const siblings = parent.getChildren();
  const from = node.getIndexWithinParent();
  const order = "steps" in move ? moveBySteps(siblings, from, move.steps) : moveToIndex(siblings, from, move.index);
  if (!order) return false;
  const index = order.indexOf(node);
  if (index + 1 < order.length) order[index + 1].insertBefore(node);
  else order[index - 1].insertAfter(node);
  return true;
}

/** The frame's block among the blocks of the text it stands in: every other block is a place to drop it. */
function textBlockLayout(frame: HTMLElement | null): DomDragLayout | null {
  const text = frame?.parentElement?.closest<HTMLElement>('[contenteditable="true"]');
  const block = text && [...text.children].find((child) => child.contains(frame));
  if (!text || !(block instanceof HTMLElement)) return null;
  return { sources: [block], targets: [...text.children].filter((child): child is HTMLElement => child !== block && child instanceof HTMLElement).map((child) => [child]) };
}

/** The Data component a chart asks for: one typed row. */
const newDataElement = (label: string): MdxJsxFlowElement => ({
  type: "mdxJsxFlowElement",
  name: "Data",
  attributes: propertiesToAttributes({ label, source: { type: "data", data: [{ label: "A", value: 1 }] } }),
  children: [],
});

export function JsxEditor({ mdastNode }: JsxEditorProps) {
  const element = mdastNode as MdxJsxFlowElement;
  const name = element.name ?? "";
  const { parentEditor, lexicalNode } = useNestedEditorContext<MdxJsxFlowElement>();
  const definition = getComponentDefinition(name);
  const Icon = getComponentCatalogEntry(name)?.icon;
  const frame = useRef<HTMLDivElement>(null);
  const [form, setForm] = useState<ComponentForm | null>(null);
  const [siblings, setSiblings] = useState({ previous: false, next: false });
  const [gripActive, setGripActive] = useState(false);
  const [panel, setPanel] = useState<"content" | "personalization" | "conditionalLogic">("content");
  const history = useSharedHistory();

  useEffect(() => {
    let current = true;
    loadComponentEditor(name).then(
      (loaded) => current && setForm(() => formOf(loaded)),
      () => current && setForm(null),
    );
    return () => {
      current = false;
    };
  }, [name]);

  const readSiblings = useCallback(() => {
    parentEditor.getEditorState().read(() => {
      const node = $getNodeByKey(lexicalNode.getKey());
      const previous = Boolean(node?.getPreviousSibling());
      const next = Boolean(node?.getNextSibling());
      // Every update of the text comes here, once for each component: only a change of neighbours draws again.
      setSiblings((shown) => (shown.previous === previous && shown.next === next ? shown : { previous, next }));
    });
  }, [parentEditor, lexicalNode]);

  useEffect(() => {
    readSiblings();
    return parentEditor.registerUpdateListener(readSiblings);
  }, [parentEditor, readSiblings]);

  /** Every change of the element is its own undo step, announced to the editors around it. */
  const change = useCallback(
    (update: (node: LexicalNode) => void) => {
      anchorHistoryAt(history, parentEditor);
      parentEditor.update(
        () => {
          const node = $getNodeByKey(lexicalNode.getKey());
          if (!node) return;
          $addUpdateTag("history-push");
          update(node);
        },
        { discrete: true },
      );
      parentEditor.dispatchCommand(NESTED_EDITOR_UPDATED_COMMAND, undefined);
    },
    [parentEditor, lexicalNode, history],
  );

  /** A change computed from the element as the text holds it now; nothing when it answers null. */
  const writeElement = useCallback(
    (transform: (current: MdxJsxFlowElement) => MdxJsxFlowElement | null) =>
      change((node) => {
        const next = transform((node as ElementNode).getMdastNode());
        if (next) (node as ElementNode).setMdastNode(next);
      }),
    [change],
  );
  const itemDefinition = listsItems(definition) ? definition : null;

  // An open container's items carry identifiers, and an empty one gets its first item, as part of the last step.
  useEffect(() => {
    const opened = itemDefinition && openedElement(element, itemDefinition);
    if (!opened) return;
    anchorHistoryAt(history, parentEditor);
    parentEditor.update(
      () => {
        $addUpdateTag("history-merge");
        ($getNodeByKey(lexicalNode.getKey()) as ElementNode | null)?.setMdastNode(opened);
      },
      { discrete: true },
    );
    // Identifiers are not in the text; only a first item is news to the editors around.
    if (itemsOf(element).length === 0) parentEditor.dispatchCommand(NESTED_EDITOR_UPDATED_COMMAND, undefined);
  }, [element, itemDefinition, parentEditor, lexicalNode, history]);

  const container = useContainerItems(element, itemDefinition, writeElement);

  const moveBy = useCallback((steps: number) => change((node) => $moveNode(node, { steps })), [change]);
  const moveTo = useCallback((index: number) => change((node) => $moveNode(node, { index })), [change]);

  const properties = useMemo(() => attributesToProperties(element.attributes), [element.attributes]);
  const onFormChange = useCallback(
    (partial: Record<string, unknown>) => {
      const attributes = propertiesToAttributes({ ...properties, ...partial }, element.attributes);
      if (JSON.stringify(attributes) === JSON.stringify(element.attributes)) return;
      change(() => lexicalNode.setMdastNode({ ...element, attributes }));
    },
    [properties, element, change, lexicalNode],
  );

  /** A chart's new Data component goes before it, holding one row, and the chart reads it; one undo step. */
  const onAddData = useCallback(
    (label: string) =>
      change((node) => {
        const data = $parseSerializedNode({ type: "jsx", version: 1, mdastNode: newDataElement(label) } as Parameters<typeof $parseSerializedNode>[0]);
        node.insertBefore(data);
        lexicalNode.setMdastNode({ ...element, attributes: propertiesToAttributes({ ...properties, dataId: label }, element.attributes) });
      }),
    [change, lexicalNode, element, properties],
  );

  const Form = form;
  const Personalization = personalizationOf(form);
  const hasNestedText = itemDefinition ? false : definition ? definition.hasChildren || definition.hasContent : element.children.length > 0;
  const nested = hasNestedText ? <FollowingNestedEditor getContent={ownContent} getUpdatedMdastNode={withOwnContent} /> : null;
  const formProps = { ...properties, onChange: onFormChange, ...(itemDefinition?.layout ? { inlineItems: container?.inlineItems, onAddChild: container?.onAddChild } : {}) };
  const logicProps = { element, nodeKey: lexicalNode.getKey(), writeOwn: onFormChange };
  const hasRequired = !!definition?.props.some((prop) => prop.name === "required");
  const required = properties.required === true || properties.required === "true";
  const closePanel = useCallback(() => setPanel("content"), []);

  return (
    <div ref={frame} className="jsx-editor-frame" data-jsx-editor-frame="" data-reorder-item="">
      <div className="jsx-editor-header" data-testid="JsxEditor.Header">
        <ReorderGrip
          ariaLabel={__("Component actions")}
          label={componentDisplayName(name)}
          testID="JsxEditor.ActionMenu.Trigger"
          onActiveChange={setGripActive}
          getDragStepDistance={() => dragStepDistance(frame.current?.getBoundingClientRect().height)}
          getDomDragLayout={() => textBlockLayout(frame.current)}
          onDragCommitToIndex={moveTo}
        >
          <ReorderGripMenuItem title={__("Move up")} icon={<ArrowUp size={14} />} disabled={!siblings.previous} onPress={() => moveBy(-1)} testID="JsxEditor.ActionMenu.MoveUp" />
          <ReorderGripMenuItem title={__("Move down")} icon={<ArrowDown size={14} />} disabled={!siblings.next} onPress={() => moveBy(1)} testID="JsxEditor.ActionMenu.MoveDown" />
          {Personalization ? (
            <ReorderGripMenuItem
              title={panel === "personalization" ? __("Close personalization") : __("Personalization")}
              icon={<SlidersHorizontal size={14} />}
              onPress={() => setPanel((open) => (open === "personalization" ? "content" : "personalization"))}
              testID="JsxEditor.ActionMenu.Personalization"
            />
          ) : null}
          {hasRequired ? (
            <ReorderGripMenuItem
              title={__("Required")}
              icon={required ? <ToggleRight size={14} /> : <ToggleLeft size={14} />}
              checked={required}
              closeOnPress={false}
              // Required always, so no longer only under conditions.
              onPress={() => onFormChange(required ? { required: undefined } : { required: "true", requiredWhen: undefined })}
              testID="JsxEditor.ActionMenu.Required.Toggle"
            />
          ) : null}
          <ConditionalLogicMenuItem
            {...logicProps}
            open={panel === "conditionalLogic"}
            onOpenChange={(open) => setPanel(open ? "conditionalLogic" : "content")}
          />
          <ReorderGripMenuItem title={__("Delete")} icon={<Trash2 size={14} />} destructive onPress={() => change((node) => node.remove())} testID="JsxEditor.ActionMenu.Delete" />
        </ReorderGrip>
        <span className="jsx-editor-meta" data-testid="JsxEditor.ComponentMeta">
          {Icon ? <Icon size={14} data-testid="JsxEditor.ComponentMeta.Icon" /> : null}
          <span className="jsx-editor-meta-label" data-testid="JsxEditor.ComponentMeta.Label">
            {componentDisplayName(name)}
          </span>
        </span>
      </div>
      <div className={gripActive ? "jsx-editor-body jsx-editor-body-active" : "jsx-editor-body"}>
        {Form && needsReferences(name) ? (
          <FormWithReferences Form={Form} name={name} formProps={formProps} onAddData={onAddData} />
        ) : Form ? (
          <Form {...formProps}>{nested}</Form>
        ) : (
          nested
        )}
        {Personalization && panel === "personalization" ? (
          <div className="jsx-editor-personalization" data-testid="JsxEditor.Personalization">
            <Personalization {...formProps} />
          </div>
        ) : null}
        {panel === "conditionalLogic" ? <FrameConditionalLogicPanel {...logicProps} onClosed={closePanel} /> : null}
        {container && !itemDefinition?.layout ? <ChildList container={container} /> : null}
      </div>
    </div>
  );
}
