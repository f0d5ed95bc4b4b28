"use client";

import { Search, X } from "lucide-react";
import { Input, Paragraph, SizableText, Spinner, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { isApplePlatform } from "@/app-shell/titlebar/shortcuts";
import type { SearchScope } from "./searchModel";
import { SEARCH_INPUT_ID, SEARCH_RESULTS_ID } from "./searchContext";
import { SearchHeading, SearchRow } from "./SearchRow";
import { useResultNavigation } from "./useResultNavigation";
import { useSearchResults } from "./useSearchResults";

interface SearchPanelProps {
  scope: SearchScope;
  typed: string;
  query: string;
  onType: (text: string) => void;
  onSubmit: () => void;
  onClose: () => void;
  onChosen: () => void;
}

/** The dialog's content: the field, then the documents found (the recent ones before a query) and the shortcuts. */
export function SearchPanel({ scope, typed, query, onType, onSubmit, onClose, onChosen }: SearchPanelProps) {
  const results = useSearchResults(scope, typed, query);
  const { items, documents, actions, loading, failed } = results;
  const { active, setActive, choose, onKeyDown } = useResultNavigation(results, { typed, query, onClose, onChosen });

  const listLabel = query ? __("Documents") : __("Recent docs");
  const activeItem = items[active];
  const apple = isApplePlatform();

  return (
    <YStack>
      <XStack alignItems="center" gap="$2" paddingHorizontal="$4" borderBottomWidth={1} borderColor="$borderColor">
        <Search size={18} />
        <Input
          id={SEARCH_INPUT_ID}
          testID="DocumentSearch.Input"
          unstyled
          flex={1}
          height={52}
          fontSize="$5"
          value={typed}
          placeholder={scope === "public" ? __("Search public docs") : __("Search your library")}
          autoCapitalize="none"
          autoCorrect={false}
          role="combobox"
          aria-expanded
          aria-controls={SEARCH_RESULTS_ID}
          aria-activedescendant={activeItem ? `DocumentSearch.Item:${activeItem.key}` : undefined}
          onChangeText={onType}
          onKeyDown={onKeyDown as never}
          onSubmitEditing={onSubmit}
        />
        {typed ? (
          <Button size="$2" chromeless circular aria-label={__("Clear search")} icon={<X size={14} />} onPress={() => onType("")} />
        ) : null}
        <Button size="$2" chromeless circular aria-label={__("Close search")} icon={<X size={16} />} onPress={onClose} />
      </XStack>
      <SizableText size="$2" color="$color10" paddingHorizontal="$4" paddingTop="$3">
        {scope === "public" ? __("Public docs") : __("Your library")}
      </SizableText>
      <YStack maxHeight={620} overflow="scroll" paddingBottom="$2">
        {loading ? (
          <XStack testID="DocumentSearch.Loading" alignItems="center" gap="$2" padding="$4">
            <Spinner size="small" />
            <Paragraph color="$color10">{typed.trim() ? __("Searching documents…") : __("Loading recent docs…")}</Paragraph>
          </XStack>
        ) : failed ? (
          <YStack testID="DocumentSearch.Error" alignItems="flex-start" gap="$2" padding="$4">
            <Paragraph>{__("Documents could not be loaded.")}</Paragraph>
            <Button size="$3" onPress={results.retry}>
              {__("Try again")}
            </Button>
          </YStack>
        ) : null}
        <YStack id={SEARCH_RESULTS_ID} {...({ role: "listbox" } as object)} aria-label={listLabel}>
          {!loading && documents.length > 0 ? <SearchHeading>{listLabel}</SearchHeading> : null}
          {!loading
            ? documents.map((item, index) => (
                <SearchRow
                  key={item.key}
                  item={item}
                  query={query}
                  active={activeItem?.key === item.key}
                  badge={index < 9 ? { number: index + 1, apple } : undefined}
                  onActivate={() => setActive(items.indexOf(item))}
                  onChoose={() => choose(item)}
                />
              ))
            : null}
          {!loading && !failed && query && documents.length === 0 ? (
            <YStack testID="DocumentSearch.Empty" padding="$4" gap="$1">
              <SizableText fontWeight="600">{__("No documents found")}</SizableText>
              <Paragraph color="$color10">{__("Try a different title or summary.")}</Paragraph>
            </YStack>
          ) : null}
          {!loading && !query && actions.length > 0 ? (
            <>
              <SearchHeading>{__("Shortcuts")}</SearchHeading>
              {actions.map((item) => (
                <SearchRow
                  key={item.key}
                  item={item}
                  query=""
                  active={activeItem?.key === item.key}
                  onActivate={() => setActive(items.indexOf(item))}
                  onChoose={() => choose(item)}
                />
              ))}
            </>
          ) : null}
        </YStack>
      </YStack>
    </YStack>
  );
}
