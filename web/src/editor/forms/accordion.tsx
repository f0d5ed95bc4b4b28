"use client";

// An accordion's items as they read: each a header with its label over its content, several open at once. The
// first is open at first; focusing an item opens it; the first text typed into "Add item" starts a new item.
import { ChevronDown, ChevronRight } from "lucide-react";
import { useEffect, useState } from "react";
import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "./FormPieces";
import { LayoutEditorContent, LayoutItemActionMenu, LayoutItemLabelInput, addChildOf, getInlineItemValue, inlineItemsOf, usePendingAddedItemFocus } from "./layoutItems";

/** The open items that still exist; when none of them does, the first item. */
export function keptOpen(open: ReadonlySet<string>, values: readonly string[]): Set<string> {
  const kept = new Set([...open].filter((value) => values.includes(value)));
  return kept.size === 0 && values.length > 0 ? new Set([values[0]]) : kept;
}

export default function AccordionForm(props: ComponentFormProps) {
  const items = inlineItemsOf(props.inlineItems);
  const values = items.map(getInlineItemValue);
  const valuesKey = values.join("\n");
  const [open, setOpen] = useState<Set<string>>(() => new Set(values.slice(0, 1)));
  // Items come and go (and get their identifiers once the frame is open): a removed item closes.
  useEffect(() => setOpen((current) => keptOpen(current, valuesKey === "" ? [] : valuesKey.split("\n"))), [valuesKey]);
  const openItem = (value: string) => setOpen((current) => (current.has(value) ? current : new Set([...current, value])));
  const toggle = (value: string) => setOpen((current) => (current.has(value) ? new Set([...current].filter((other) => other !== value)) : new Set([...current, value])));
  const added = usePendingAddedItemFocus({ inlineItems: items, onAddChild: addChildOf(props.onAddChild), onActivateItem: openItem });

  return (
    <LayoutEditorContent testID="AccordionForm">
      <div className="layout-form-stack" data-reorder-group="accordion">
        {items.map((item, index) => {
          const value = values[index];
          const expanded = open.has(value);
          return (
            <div key={value} className="layout-form-panel" data-reorder-item="" data-reorder-index={index} data-testid={`AccordionForm.Item.${index}`} onFocusCapture={() => openItem(value)}>
              <div className="layout-form-item-header">
                <LayoutItemActionMenu item={item} index={index} />
                <button type="button" className="component-form-icon-button" aria-expanded={expanded} aria-label={item.label || `${__("Item")} ${index + 1}`} onClick={() => toggle(value)} data-testid={`AccordionForm.Item.Toggle.${index}`}>
                  {expanded ? <ChevronDown size={14} /> : <ChevronRight size={14} />}
                </button>
                <LayoutItemLabelInput
                  value={item.label ?? ""}
                  onChangeText={item.onLabelChange}
                  autoFocus={added.autoFocusFor(item.id)}
                  onFocus={() => added.onItemFocused(item.id)}
                  testID={`AccordionForm.Item.Label.${index}`}
                />
              </div>
              <div className="layout-form-item-content" hidden={!expanded}>
                {item.contentEditor}
              </div>
            </div>
          );
        })}
      </div>
      {added.canAdd ? <PlainField value="" placeholder={__("Add item")} onChangeText={(label) => label !== "" && added.addItem({ label })} testID="AccordionForm.AddItem" /> : null}
    </LayoutEditorContent>
  );
}
