"use client";

// The items of a container in its frame: each with a nested editor over what it holds, moved, removed and added
// as single undo steps. Layout containers hand the items to their form; the others list them here.
import { useNestedEditorContext } from "@mdxeditor/editor";
import { ArrowDown, ArrowUp, Plus, Trash2 } from "lucide-react";
import type { MdxJsxFlowElement } from "mdast-util-mdx";
import { useCallback, useEffect, useMemo, useRef, useState, type FocusEvent } from "react";
import type { ComponentDefinition } from "@/documents/model/componentDefinitions";
import { componentDisplayName, getComponentCatalogEntry } from "@/editor/picker/componentCategories";
import { loadComponentEditor } from "@/editor/picker/componentEditors";
import { __ } from "@/i18n/localisation";
import type { ComponentForm } from "./FormWithReferences";
import ReorderGrip, { ReorderGripMenuItem } from "./ReorderGrip";
import { attributesToProperties } from "./attributes";
import { recordChildFocus } from "./childFocus";
import { FollowingNestedEditor } from "./FollowingNestedEditor";
import { changedItems, findItem, itemsOf, newChildUid, type ChildElement, type ItemChange } from "./childList";
import { dragStepDistance } from "./moves";
import type { InlineItem } from "./inlineItem";

/**
 * The nested editor over one item's content, found by its identifier, else by its position. Taking the focus, it
 * records the item for the insert button.
 */
function ItemContentEditor({ uid, index }: { uid: string | undefined; index: number }) {
  const { lexicalNode, mdastNode } = useNestedEditorContext<MdxJsxFlowElement>();
  const onFocus = (event: FocusEvent<HTMLDivElement>) => {
    // Only the innermost item counts: an item inside another container's item records itself.
    if ((event.target as Element).closest("[data-item-content]") !== event.currentTarget) return;
    const childName = findItem(mdastNode, uid, index)?.name;
    if (childName) recordChildFocus({ frameKey: lexicalNode.getKey(), childName });
  };
  const getContent = useCallback((node: MdxJsxFlowElement) => findItem(node, uid, index)?.children ?? [], [uid, index]);
  const getUpdatedMdastNode = useCallback(
    (node: MdxJsxFlowElement, children: ChildElement["children"]) => {
      const item = findItem(node, uid, index);
      return { ...node, children: node.children.map((child) => (child === item ? { ...item, children } : child)) };
    },
    [uid, index],
  );
  return (
    <div data-item-content="" onFocus={onFocus}>
      <FollowingNestedEditor getContent={getContent} getUpdatedMdastNode={getUpdatedMdastNode} />
    </div>
  );
}

export interface ContainerItems {
  items: ChildElement[];
  inlineItems: InlineItem[];
  /** Appends a new item with the given properties and answers its identifier. */
  onAddChild: (properties?: unknown) => string;
  changeItem: (change: ItemChange) => void;
}

/** The item list of a container frame and its changes, each written through `writeElement`; null for other components. */
export function useContainerItems(
  element: MdxJsxFlowElement,
  definition: ComponentDefinition | null,
  writeElement: (transform: (current: MdxJsxFlowElement) => MdxJsxFlowElement | null) => void,
): ContainerItems | null {
  const items = useMemo(() => (definition ? itemsOf(element) : []), [element, definition]);
  const changeItem = useCallback((change: ItemChange) => definition && writeElement((current) => changedItems(current, definition, change)), [writeElement, definition]);
  const onAddChild = useCallback(
    (properties?: unknown) => {
      const uid = newChildUid();
      changeItem({ kind: "add", properties, uid });
      return uid;
    },
    [changeItem],
  );
  const inlineItems = useMemo(
    () =>
      items.map((item, index): InlineItem => {
        const label = attributesToProperties(item.attributes).label;
        return {
          id: item._uid ?? String(index),
          index,
          ...(definition?.labeledChildren ? { label: typeof label === "string" ? label : "", onLabelChange: (text: string) => changeItem({ kind: "label", index, label: text }) } : {}),
          canMoveUp: index > 0,
          canMoveDown: index < items.length - 1,
          contentEditor: <ItemContentEditor key={item._uid ?? index} uid={item._uid} index={index} />,
          onDelete: () => changeItem({ kind: "delete", index }),
          onMoveUp: () => changeItem({ kind: "move", index, steps: -1 }),
          onMoveDown: () => changeItem({ kind: "move", index, steps: 1 }),
          onMoveToIndex: (to: number) => changeItem({ kind: "moveTo", index, to }),
        };
      }),
    [items, definition?.labeledChildren, changeItem],
  );
  return useMemo(() => (definition ? { items, inlineItems, onAddChild, changeItem } : null), [definition, items, inlineItems, onAddChild, changeItem]);
}

/** The form of a steps item (its continue button's label), loaded once. */
function useStepsItemForm(): ComponentForm | null {
  const [form, setForm] = useState<ComponentForm | null>(null);
  useEffect(() => {
    let current = true;
    loadComponentEditor("Steps.Item").then((loaded) => current && typeof loaded === "function" && setForm(() => loaded as ComponentForm));
    return () => {
      current = false;
    };
  }, []);
  return form;
}

function ChildActionMenu({ item, count, row }: { item: InlineItem; count: number; row: React.RefObject<HTMLDivElement | null> }) {
  return (
    <ReorderGrip
      ariaLabel={__("Child actions")}
      testID={`JsxEditor.ChildActionMenu.Trigger.${item.index}`}
      getDragStepDistance={() => dragStepDistance(row.current?.getBoundingClientRect().height)}
      onDragCommitToIndex={item.onMoveToIndex}
    >
      <ReorderGripMenuItem title={__("Move up")} icon={<ArrowUp size={14} />} disabled={item.index === 0} onPress={item.onMoveUp} testID={`JsxEditor.ChildActionMenu.MoveUp.${item.index}`} />
      <ReorderGripMenuItem title={__("Move down")} icon={<ArrowDown size={14} />} disabled={item.index === count - 1} onPress={item.onMoveDown} testID={`JsxEditor.ChildActionMenu.MoveDown.${item.index}`} />
      <ReorderGripMenuItem title={__("Delete")} icon={<Trash2 size={14} />} destructive onPress={item.onDelete} testID={`JsxEditor.ChildActionMenu.Delete.${item.index}`} />
    </ReorderGrip>
  );
}

interface ChildRowProps {
  child: ChildElement;
  item: InlineItem;
  count: number;
  StepsItemForm: ComponentForm | null;
  changeItem: (change: ItemChange) => void;
  onFocused: () => void;
}

/** A steps item: its header, its content and its continue label; any other item: a box with a label field. */
function ChildRow({ child, item, count, StepsItemForm, changeItem, onFocused }: ChildRowProps) {
  const row = useRef<HTMLDivElement>(null);
  const name = child.name ?? "";
  const properties = attributesToProperties(child.attributes);
  const writeLabel = (label: string) => changeItem({ kind: "label", index: item.index, label });
  const place = { "data-reorder-item": "", "data-reorder-index": item.index, onFocus: onFocused };
  if (name === "Steps.Item") {
    const Icon = getComponentCatalogEntry(name)?.icon;
    return (
      <div ref={row} className="jsx-editor-child jsx-editor-child-step" {...place}>
        <div className="jsx-editor-header">
          <ChildActionMenu item={item} count={count} row={row} />
          <span className="jsx-editor-meta" data-testid={`JsxEditor.StepsChildMeta.${item.index}`}>
            {Icon ? <Icon size={14} /> : null}
            <span className="jsx-editor-meta-label">{componentDisplayName(name)}</span>
          </span>
        </div>
        {item.contentEditor}
        <div data-testid={`JsxEditor.StepsChildLabel.${item.index}`}>
          {StepsItemForm ? <StepsItemForm {...properties} onChange={(patch) => typeof patch.label === "string" && writeLabel(patch.label)} /> : null}
        </div>
      </div>
    );
  }
  return (
    <div ref={row} className="jsx-editor-child jsx-editor-child-box" {...place}>
      <div className="jsx-editor-header">
        <ChildActionMenu item={item} count={count} row={row} />
        <input
          className="component-form-input"
          value={typeof properties.label === "string" ? properties.label : ""}
          placeholder={__("Label")}
          aria-label={__("Label")}
          onChange={(event) => writeLabel(event.target.value)}
        />
      </div>
      {item.contentEditor}
    </div>
  );
}

/** The item list of a container that is not a layout: one row per item and, once a row had focus, "Add child". */
export function ChildList({ container }: { container: ContainerItems }) {
  const StepsItemForm = useStepsItemForm();
  const [touched, setTouched] = useState(false);
  const { items, inlineItems, onAddChild, changeItem } = container;
  const onFocused = useCallback(() => setTouched(true), []);
  return (
    <div className="jsx-editor-children" data-reorder-group="children">
      {inlineItems.map((item, index) => (
        <ChildRow key={item.id} child={items[index]} item={item} count={items.length} StepsItemForm={StepsItemForm} changeItem={changeItem} onFocused={onFocused} />
      ))}
      {touched ? (
        <button type="button" className="component-form-button jsx-editor-add-child" onClick={() => onAddChild()} data-testid="JsxEditor.AddChild">
          <Plus size={14} />
          <span>{__("Add child")}</span>
        </button>
      ) : null}
    </div>
  );
}
