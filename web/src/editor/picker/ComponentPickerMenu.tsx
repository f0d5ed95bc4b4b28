"use client";

// The insert menu: the picker's sections for the parent the editor reported, two columns each.
import { isMediaComponentName } from "@/data/uploads/media";
import { __ } from "@/i18n/localisation";
import { getComponentPickerSections } from "./componentCategories";

export interface ComponentPickerMenuProps {
  parentComponentName?: string | null;
  onChoose: (componentName: string) => void;
  /** Media entries need the upload sheet of the host; without it they are not offered. */
  offerMedia?: boolean;
}

export function ComponentPickerMenu({ parentComponentName, onChoose, offerMedia = false }: ComponentPickerMenuProps) {
  const sections = getComponentPickerSections(parentComponentName)
    .map((section) => ({ ...section, columns: section.columns.map((column) => column.filter((item) => offerMedia || !isMediaComponentName(item.componentName))) }))
    .filter((section) => section.columns.some((column) => column.length > 0));
  return (
    <div className="component-picker" role="menu" data-testid="ContentForm.InsertComponentMenu">
      {sections.map((section) => (
        <section key={section.key} className="component-picker-section">
          <h6 className="component-picker-heading">{__(section.name)}</h6>
          <div className="component-picker-columns">
            {section.columns.map((column, index) => (
              <div key={index} className="component-picker-column">
                {column.map((item) => (
                  <button
                    key={item.componentName}
                    type="button"
                    role="menuitem"
                    className="component-picker-item"
                    data-testid={`ContentForm.InsertComponentMenu.${item.componentName}`}
                    onMouseDown={(event) => event.preventDefault()}
                    onClick={() => onChoose(item.componentName)}
                  >
                    <item.icon size={16} />
                    <span>{__(item.name)}</span>
                  </button>
                ))}
              </div>
            ))}
          </div>
        </section>
      ))}
    </div>
  );
}
