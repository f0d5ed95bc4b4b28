"use client";

import Fuse, { type IFuseOptions } from "fuse.js";
import { useMemo, useRef, useState, type PointerEvent, type ReactNode } from "react";
import { SizableText, useThemeName, YStack, type YStackProps } from "tamagui";
import { SearchBar } from "@/ui/forms/SearchBar";
import { ALPHABET_LETTER_HEIGHT, groupByLetter, sectionAtStripHeight, type GroupBy } from "./alphabetGroups";

export interface AlphabetListProps<T> extends Omit<YStackProps, "children"> {
  sectionListData: readonly T[];
  groupBy: GroupBy<T>;
  renderItem: (info: { item: T; index: number }) => ReactNode;
  searchOptions?: IFuseOptions<T> & { autoFocus?: boolean };
  searchTopOffset?: number;
  sectionHeight?: number;
  showAlphabet?: boolean;
  otherAlphabet?: string;
  hasScrollAnimation?: boolean;
  inForm?: boolean;
  ListHeaderComponent?: ReactNode;
}

/** A list grouped by initial letter, with an index strip at the right and an optional search. */
export function AlphabetList<T>({
  sectionListData,
  groupBy,
  renderItem,
  searchOptions,
  searchTopOffset = 0,
  sectionHeight = 50,
  showAlphabet = true,
  otherAlphabet,
  hasScrollAnimation = false,
  inForm: _inForm = false,
  ListHeaderComponent,
  ...props
}: AlphabetListProps<T>) {
  const [search, setSearch] = useState("");
  const dark = useThemeName().startsWith("dark");
  const list = useRef<HTMLDivElement | null>(null);
  const headers = useRef<(HTMLDivElement | null)[]>([]);
  const { autoFocus, ...fuseOptions } = searchOptions ?? {};
  // eslint-disable-next-line react-hooks/exhaustive-deps -- `fuseOptions` is `searchOptions` without `autoFocus`.
  const fuse = useMemo(() => (searchOptions ? new Fuse(sectionListData, fuseOptions) : null), [sectionListData, searchOptions]);
  const shown = search && fuse ? fuse.search(search).map((result) => result.item) : sectionListData;
  const sections = groupByLetter(shown, groupBy);

  const scrollToLetterAt = (event: PointerEvent<HTMLDivElement>) => {
    const strip = event.currentTarget.getBoundingClientRect();
    const index = sectionAtStripHeight(event.clientY - strip.top, sections.length);
    const header = headers.current[index];
    if (!header || !list.current) return;
    list.current.scrollTo({ top: header.offsetTop, behavior: hasScrollAnimation ? "smooth" : "auto" });
  };

  let position = 0;
  return (
    <YStack flex={1} position="relative" {...props}>
      {searchOptions ? (
        <YStack marginTop={searchTopOffset}>
          <SearchBar testID="AlphabetList.SearchInput" value={search} onChangeText={setSearch} autoFocus={autoFocus} onClearText={() => setSearch("")} />
        </YStack>
      ) : null}
      <div data-testid="AlphabetList.FlashList" ref={list} style={{ flex: 1, overflowY: "auto", position: "relative" }}>
        {search === "" ? ListHeaderComponent : null}
        {sections.map((section, sectionIndex) => (
          <div key={section.letter}>
            <div
              ref={(node) => {
                headers.current[sectionIndex] = node;
              }}
              style={{
                position: "sticky",
                top: 0,
                zIndex: 1,
                backdropFilter: "blur(12px)",
                background: dark ? "rgba(0, 0, 0, 0.5)" : "rgba(255, 255, 255, 0.5)",
              }}
            >
              <SizableText fontWeight="700" paddingVertical="$2" paddingHorizontal="$4">
                {section.letter}
              </SizableText>
            </div>
            {section.items.map((item) => (
              <div key={position} style={{ minHeight: sectionHeight }}>
                {renderItem({ item, index: position++ })}
              </div>
            ))}
          </div>
        ))}
      </div>
      {showAlphabet && sections.length > 0 ? (
        <div
          data-testid="AlphabetList.Alphabet"
          onPointerDown={scrollToLetterAt}
          onPointerMove={(event) => {
            if (event.buttons > 0) scrollToLetterAt(event);
          }}
          style={{ position: "absolute", right: 0, top: "50%", transform: "translateY(-50%)", cursor: "pointer", touchAction: "none" }}
        >
          {sections.map((section, index) => (
            <SizableText
              key={section.letter}
              display="flex"
              fontWeight="700"
              size="$1"
              height={ALPHABET_LETTER_HEIGHT}
              width={index === sections.length - 1 && section.letter === otherAlphabet ? 20 : undefined}
              textAlign="center"
            >
              {section.letter}
            </SizableText>
          ))}
        </div>
      ) : null}
    </YStack>
  );
}
