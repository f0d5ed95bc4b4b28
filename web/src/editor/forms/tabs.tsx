"use client";

// Tabs as they read: a strip of labels, each as wide as its text, over the selected tab's content. The selected
// tab carries the item menu; "Add tab" ends the strip.
import { Plus } from "lucide-react";
import { useState } from "react";
import { __ } from "@/i18n/localisation";
import type { ComponentFormProps } from "./FormPieces";
import { LayoutEditorContent, LayoutItemActionMenu, LayoutItemLabelInput, addChildOf, getInlineItemValue, inlineItemsOf, usePendingAddedItemFocus } from "./layoutItems";

/** A tab's label field: 10 px per character of its text (of "Label" when blank) and 8 more, at most 240. */
export const tabLabelWidth = (label: string, placeholder: string) => Math.min(240, 10 * (label === "" ? placeholder : label).length + 8);

export default function TabsForm(props: ComponentFormProps) {
  const items = inlineItemsOf(props.inlineItems);
  const values = items.map(getInlineItemValue);
  const [chosen, setChosen] = useState<{ value: string; index: number } | null>(null);
  // The chosen tab, else (at first, or once it is removed) the tab at its place or the last one.
  const selectedIndex = chosen === null ? 0 : values.includes(chosen.value) ? values.indexOf(chosen.value) : Math.min(chosen.index, values.length - 1);
  const select = (value: string) => setChosen({ value, index: values.indexOf(value) });
  const added = usePendingAddedItemFocus({ inlineItems: items, onAddChild: addChildOf(props.onAddChild), onActivateItem: (value) => setChosen({ value, index: Number.MAX_SAFE_INTEGER }) });

  return (
    <LayoutEditorContent testID="TabsForm">
      <div className="layout-form-tabs" role="tablist" data-reorder-group="tabs">
        {items.map((item, index) => {
          const selected = index === selectedIndex;
          return (
            // The label field inside takes the keyboard: focusing it selects the tab.
            // eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/interactive-supports-focus
            <div
              key={values[index]}
              role="tab"
              aria-selected={selected}
              className={selected ? "layout-form-tab layout-form-tab-selected" : "layout-form-tab"}
              data-reorder-item=""
              data-reorder-index={index}
              data-testid={`TabsForm.Tab.${index}`}
              onFocusCapture={() => select(values[index])}
              onClick={() => select(values[index])}
            >
              {selected ? <LayoutItemActionMenu item={item} index={index} axis="x" /> : null}
              <LayoutItemLabelInput
                value={item.label ?? ""}
                onChangeText={item.onLabelChange}
                width={tabLabelWidth(item.label ?? "", __("Label"))}
                autoFocus={added.autoFocusFor(item.id)}
                onFocus={() => added.onItemFocused(item.id)}
                testID={`TabsForm.Tab.Label.${index}`}
              />
            </div>
          );
        })}
        {added.canAdd ? (
          <button type="button" className="component-form-button layout-form-add" onClick={() => added.addItem()} data-testid="TabsForm.AddTab">
            <Plus size={14} />
            <span>{__("Add tab")}</span>
          </button>
        ) : null}
      </div>
      {items.map((item, index) => (
        <div key={values[index]} className="layout-form-item-content" role="tabpanel" hidden={index !== selectedIndex} data-testid={`TabsForm.Panel.${index}`}>
          {item.contentEditor}
        </div>
      ))}
    </LayoutEditorContent>
  );
}
