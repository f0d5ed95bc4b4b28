"use client";

// A carousel as it reads: one item at a time between previous and next, a dot per item. On the last item the
// next button adds an item instead.
import { ChevronLeft, ChevronRight, Plus } from "lucide-react";
import { useState } from "react";
import { __ } from "@/i18n/localisation";
import { IconButton, type ComponentFormProps } from "./FormPieces";
import { LayoutEditorContent, LayoutItemActionMenu, LayoutItemLabelInput, addChildOf, getInlineItemValue, inlineItemsOf, usePendingAddedItemFocus } from "./layoutItems";

export default function CarouselForm(props: ComponentFormProps) {
  const items = inlineItemsOf(props.inlineItems);
  const values = items.map(getInlineItemValue);
  const [wanted, setWanted] = useState(0);
  const shown = Math.max(0, Math.min(wanted, items.length - 1));
  const added = usePendingAddedItemFocus({ inlineItems: items, onAddChild: addChildOf(props.onAddChild), onActivateItem: () => setWanted(Number.MAX_SAFE_INTEGER) });
  const addsNext = shown >= items.length - 1;

  return (
    <LayoutEditorContent testID="CarouselForm">
      <div className="layout-form-carousel">
        <IconButton label={__("Previous")} icon={<ChevronLeft size={16} />} disabled={shown === 0} onPress={() => setWanted(shown - 1)} testID="CarouselForm.Previous" />
        <div className="layout-form-slides">
          {items.map((entry, index) => (
            <div key={values[index]} className="layout-form-panel" hidden={index !== shown} data-testid={`CarouselForm.Item.${index}`}>
              <div className="layout-form-item-header">
                <LayoutItemActionMenu item={entry} index={index} axis="x" dropsAtIndex={false} />
                <LayoutItemLabelInput value={entry.label ?? ""} onChangeText={entry.onLabelChange} autoFocus={added.autoFocusFor(entry.id)} onFocus={() => added.onItemFocused(entry.id)} testID={`CarouselForm.Item.Label.${index}`} />
              </div>
              <div className="layout-form-item-content">{entry.contentEditor}</div>
            </div>
          ))}
        </div>
        {addsNext ? (
          <IconButton label={__("Add item")} icon={<Plus size={16} />} disabled={!added.canAdd} onPress={() => added.addItem()} testID="CarouselForm.AddItem" />
        ) : (
          <IconButton label={__("Next")} icon={<ChevronRight size={16} />} onPress={() => setWanted(shown + 1)} testID="CarouselForm.Next" />
        )}
      </div>
      <div className="layout-form-dots">
        {items.map((entry, index) => (
          <button
            key={values[index]}
            type="button"
            className={index === shown ? "layout-form-dot layout-form-dot-shown" : "layout-form-dot"}
            aria-label={__("Go to %s", entry.label || `${__("Item")} ${index + 1}`)}
            aria-current={index === shown}
            onClick={() => setWanted(index)}
            data-testid={`CarouselForm.GoTo.${index}`}
          />
        ))}
      </div>
    </LayoutEditorContent>
  );
}
