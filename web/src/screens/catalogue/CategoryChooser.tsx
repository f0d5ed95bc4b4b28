"use client";

import { Check, Globe } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";
import { XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { DOC_LANGUAGES, toggleCategory, toggleLanguage, toggleSubCategory, type DocFilters, type FilterChange } from "@/screens/explore/exploreFilters";
import { EMPHASIS_THEME } from "@/ui/forms/controlStyles";
import { SearchBar } from "@/ui/forms/SearchBar";
import { iconColor } from "@/ui/iconColor";
import { Menu } from "@/ui/overlays/Menu";
import { CATEGORY_KEYS, docCategory, type DocCategory } from "./docCategories";
import { SideScrollRow } from "./SideScrollRow";

export interface CategoryChooserProps {
  values: DocFilters;
  onChange: (change: FilterChange) => void;
  compact?: boolean;
  hideSearch?: boolean;
  placeholder?: string;
  disableCategoryChooser?: boolean;
  disableLanguageChooser?: boolean;
  /** Categories above the search field. */
  inverted?: boolean;
  before?: ReactNode;
  after?: ReactNode;
}

function Chip({ label, selected, icon: Icon, onPress, testID }: { label: string; selected: boolean; icon?: DocCategory["icon"]; onPress: () => void; testID?: string }) {
  return (
    <Button
      testID={testID}
      size="$3"
      borderRadius="$10"
      aria-pressed={selected}
      theme={selected ? EMPHASIS_THEME : undefined}
      backgroundColor={selected ? undefined : "$color3"}
      color="$color12"
      icon={Icon ? <Icon size={14} color={iconColor("$color12")} /> : undefined}
      onPress={onPress}
    >
      {label}
    </Button>
  );
}

function LanguageMenu({ values, onChange }: Pick<CategoryChooserProps, "values" | "onChange">) {
  const chosen = values.language ?? [];
  return (
    <Menu
      testID="SearchDocs.LanguageMenu"
      title={__("Doc Language")}
      keepOpen
      items={DOC_LANGUAGES.map((language) => {
        const code = language.value.toUpperCase();
        return {
          key: code,
          title: __(language.label),
          testID: `SearchDocs.LanguageMenu.Item:${code}`,
          rightView: chosen.includes(code) ? <Check size={14} /> : null,
          onSelect: () => onChange(toggleLanguage(values, code)),
        };
      })}
      trigger={
        <Button testID="SearchDocs.LanguageMenu.Trigger" size="$3" aria-label={__("Document language")} icon={<Globe size={16} />}>
          {chosen.length > 0 ? chosen.join(", ") : null}
        </Button>
      }
    />
  );
}

/** The search field, language menu and category rows that filter public documents. */
export function CategoryChooser({ values, onChange, compact = false, hideSearch = false, placeholder, disableCategoryChooser = false, disableLanguageChooser = false, inverted = false, before, after }: CategoryChooserProps) {
  const [text, setText] = useState(values.search ?? "");
  useEffect(() => setText(values.search ?? ""), [values.search]);
  const chosen = values.category ?? [];
  const chosenCategories = chosen.map(docCategory).filter((category): category is DocCategory => !!category);
  const anyFilter = !!(values.search || values.category || values.subCategory || values.language || text);

  const searchRow = hideSearch && disableLanguageChooser ? null : (
    <XStack alignItems="center" gap="$2">
      {hideSearch ? (
        <YStack flex={1} />
      ) : (
        <YStack flex={1}>
          <SearchBar
            compact
            testID="SearchDocs.Input"
            aria-label={placeholder ?? __("Search documents")}
            placeholder={placeholder ?? __("Search...")}
            value={text}
            onChangeText={(next) => {
              setText(next);
              if (next === "") onChange({ search: "" });
            }}
            onSubmitEditing={() => onChange({ search: text })}
          />
        </YStack>
      )}
      {disableLanguageChooser ? null : <LanguageMenu values={values} onChange={onChange} />}
      {anyFilter ? (
        <Button
          testID="SearchDocs.Clear"
          size="$3"
          chromeless
          onPress={() => {
            setText("");
            onChange(null);
          }}
        >
          {__("Clear")}
        </Button>
      ) : null}
    </XStack>
  );

  const categoryRows = disableCategoryChooser ? null : (
    <YStack gap="$2">
      <SideScrollRow testID="CategoryChooser.Categories" previousLabel={__("Previous categories")} nextLabel={__("More categories")}>
        {compact ? <Chip label={__("All")} selected={chosen.length === 0} testID="CategoryChooser.All" onPress={() => onChange({ category: null, subCategory: null })} /> : null}
        {CATEGORY_KEYS.map((key) => {
          const category = docCategory(key)!;
          return <Chip key={key} label={category.name} icon={category.icon} selected={chosen.includes(key)} testID={`CategoryChooser.Category:${key}`} onPress={() => onChange(toggleCategory(values, key))} />;
        })}
      </SideScrollRow>
      {chosenCategories.length > 0 ? (
        <SideScrollRow testID="CategoryChooser.SubCategories" previousLabel={__("Previous categories")} nextLabel={__("More categories")}>
          {chosenCategories.flatMap((category) =>
            category.subCategories.map((sub) => (
              <Chip
                key={`${category.key}:${sub.key}`}
                label={sub.name}
                icon={category.icon}
                selected={values.subCategory?.includes(sub.key) ?? false}
                testID={`CategoryChooser.SubCategory:${sub.key}`}
                onPress={() => onChange(toggleSubCategory(values, sub.key))}
              />
            )),
          )}
        </SideScrollRow>
      ) : null}
    </YStack>
  );

  return (
    <YStack testID="CategoryChooser" gap="$3" width="100%">
      {inverted ? null : searchRow}
      {before}
      {categoryRows}
      {after}
      {inverted ? searchRow : null}
    </YStack>
  );
}
