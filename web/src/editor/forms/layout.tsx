"use client";

// The columns and row layouts: their items side by side, each with its menu over its content, an add tile after
// them, and the layout's settings in the personalization panel.
import { Plus } from "lucide-react";
import { useCallback, useRef, type CSSProperties } from "react";
import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "./FormPieces";
import { focusWhenShown } from "./focusWhenShown";
import { positiveInteger, textOf } from "./formValues";
import { LayoutEditorContent, LayoutItemActionMenu, addChildOf, getInlineItemValue, inlineItemsOf, usePendingAddedItemFocus } from "./layoutItems";
import { NumberField } from "./NumberField";

function GapField(props: ComponentFormProps) {
  return <PlainField label={__("Gap token")} value={textOf(props.gap)} onChangeText={(gap) => props.onChange({ gap: gap === "" ? undefined : gap })} testID="LayoutForm.Input.Gap" />;
}

function ColumnsPersonalization(props: ComponentFormProps) {
  return (
    <div className="component-form component-form-row">
      <NumberField label={__("Columns")} value={props.columns} read={positiveInteger} onValue={(columns) => props.onChange({ columns })} testID="LayoutForm.Input.Columns" />
      <GapField {...props} />
    </div>
  );
}

function RowPersonalization(props: ComponentFormProps) {
  return (
    <div className="component-form component-form-row">
      <GapField {...props} />
      <NumberField label={__("Item width")} value={props.itemWidth} read={positiveInteger} onValue={(itemWidth) => props.onChange({ itemWidth })} testID="LayoutForm.Input.ItemWidth" />
    </div>
  );
}

/** How many columns the editor shows: the setting or the number of items, whichever is more, at most 4. */
export const shownColumns = (columns: unknown, count: number) => Math.min(Math.max(positiveInteger(columns) ?? 0, count), 4);

/** The items in a grid or a row (`track` sets its columns); the add tile is 72 px wide. */
function LayoutItems({ props, track, testID }: { props: ComponentFormProps; track: string; testID: string }) {
  const items = inlineItemsOf(props.inlineItems);
  const grid = useRef<HTMLDivElement>(null);
  // A new item has no label to type: the caret goes into its content.
  const focusContent = useCallback((id: string) => {
    if (grid.current) focusWhenShown(grid.current, `[data-layout-item="${CSS.escape(id)}"] [contenteditable="true"]`);
  }, []);
  const added = usePendingAddedItemFocus({ inlineItems: items, onAddChild: addChildOf(props.onAddChild), onActivateItem: focusContent });
  const style: CSSProperties = { gridTemplateColumns: added.canAdd ? `${track} 72px` : track };
  return (
    <LayoutEditorContent testID={testID}>
      <div ref={grid} className="layout-form-grid" style={style} data-reorder-group="layout">
        {items.map((item, index) => (
          <div key={getInlineItemValue(item, index)} className="layout-form-panel" data-layout-item={item.id} data-reorder-item="" data-reorder-index={index} data-testid={`${testID}.Item.${index}`}>
            <div className="layout-form-item-header">
              <LayoutItemActionMenu item={item} index={index} axis="x" />
            </div>
            <div className="layout-form-item-content">{item.contentEditor}</div>
          </div>
        ))}
        {added.canAdd ? (
          <button type="button" className="component-form-button layout-form-add-tile" aria-label={__("Add item")} title={__("Add item")} onClick={() => added.addItem()} data-testid={`${testID}.AddItem`}>
            <Plus size={16} />
          </button>
        ) : null}
      </div>
    </LayoutEditorContent>
  );
}

const columnsTrack = (props: ComponentFormProps) => `repeat(${Math.max(1, shownColumns(props.columns, inlineItemsOf(props.inlineItems).length))}, minmax(0, 1fr))`;
const rowTrack = (props: ComponentFormProps) => {
  const width = positiveInteger(props.itemWidth);
  return `repeat(${Math.max(1, inlineItemsOf(props.inlineItems).length)}, ${width ? `${width}px` : "minmax(0, 1fr)"})`;
};

export const Columns = Object.assign((props: ComponentFormProps) => <LayoutItems props={props} track={columnsTrack(props)} testID="ColumnsForm" />, { Personalization: ColumnsPersonalization });
export const Row = Object.assign((props: ComponentFormProps) => <LayoutItems props={props} track={rowTrack(props)} testID="RowForm" />, { Personalization: RowPersonalization });
