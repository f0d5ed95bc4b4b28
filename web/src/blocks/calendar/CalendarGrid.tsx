"use client";

import { ChevronLeft, ChevronRight } from "lucide-react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { pressOnEnterOrSpace } from "@/ui/keyboardPress";
import { dayjs } from "@/i18n/dayjs";
import { __ } from "@/i18n/localisation";
import { SegmentedControl } from "@/ui/forms/SegmentedControl";
import { monthGrid } from "./calendarModel";

// The month navigation and grid that Calendar and Booking share, and the view switch of calendars.

export type CalendarView = "month" | "agenda";

/** "Month" or "Agenda"; the two choices' test ids are `testID` followed by ".View." and the view. */
export function CalendarViewSwitch({ view, onChange, testID }: { view: CalendarView; onChange(view: CalendarView): void; testID: string }) {
  return (
    <SegmentedControl
      aria-label={__("Calendar view")}
      items={[
        { value: "month", label: __("Month"), width: 88, testID: `${testID}.View.month` },
        { value: "agenda", label: __("Agenda"), width: 88, testID: `${testID}.View.agenda` },
      ]}
      value={view}
      onChange={(value) => onChange(value === "agenda" ? "agenda" : "month")}
    />
  );
}

interface CalendarNavigationProps {
  monthKey: string;
  onPrevious(): void;
  onNext(): void;
  onToday?: () => void;
  previousDisabled?: boolean;
  nextDisabled?: boolean;
}

export function CalendarNavigation({ monthKey, onPrevious, onNext, onToday, previousDisabled, nextDisabled }: CalendarNavigationProps) {
  return (
    <XStack alignItems="center" gap="$2">
      <SizableText flex={1} size="$5" fontWeight="600" testID="CalendarNavigation.Month">
        {dayjs.utc(monthKey).format("MMMM YYYY")}
      </SizableText>
      {onToday ? (
        <Button size="$2" onPress={onToday}>
          {__("Today")}
        </Button>
      ) : null}
      <Button size="$2" circular icon={<ChevronLeft size={16} />} aria-label={__("Previous month")} disabled={previousDisabled} opacity={previousDisabled ? 0.4 : 1} onPress={onPrevious} />
      <Button size="$2" circular icon={<ChevronRight size={16} />} aria-label={__("Next month")} disabled={nextDisabled} opacity={nextDisabled ? 0.4 : 1} onPress={onNext} />
    </XStack>
  );
}

const WEEKDAYS = () => [__("Sun"), __("Mon"), __("Tue"), __("Wed"), __("Thu"), __("Fri"), __("Sat")];

interface CalendarGridProps {
  monthKey: string;
  selected: string | null;
  today: string | null;
  /** Test ids of the grid and its days start with this. */
  testID: string;
  /** How many events or slots a day has; marked days show a dot. */
  countOf(key: string): number;
  /** Days that may be chosen; all when absent. */
  enabled?: (key: string) => boolean;
  onSelect(key: string): void;
}

type DayColor = "$green9" | "$green10" | "$blue9" | "$color" | "white" | "transparent";

function dayColors(selected: boolean, today: boolean): { background: DayColor; text: DayColor; border: DayColor } {
  if (today) return { background: selected ? "$green9" : "transparent", text: selected ? "white" : "$green10", border: "$green9" };
  if (selected) return { background: "$blue9", text: "white", border: "$blue9" };
  return { background: "transparent", text: "$color", border: "transparent" };
}

export function CalendarGrid({ monthKey, selected, today, testID, countOf, enabled, onSelect }: CalendarGridProps) {
  const month = monthKey.slice(0, 7);
  return (
    <YStack gap="$1" testID={testID}>
      <XStack>
        {WEEKDAYS().map((name) => (
          <SizableText key={name} flex={1} textAlign="center" size="$2" color="$color10">
            {name}
          </SizableText>
        ))}
      </XStack>
      {monthGrid(monthKey).map((week) => (
        <XStack key={week[0]}>
          {week.map((key) => {
            const count = countOf(key);
            const allowed = enabled ? enabled(key) : true;
            const colors = dayColors(key === selected, key === today);
            const label = `${dayjs.utc(key).format("LL")}, ${count} ${__("events")}${key === today ? `, ${__("Today")}` : ""}`;
            return (
              <YStack
                key={key}
                flex={1}
                alignItems="center"
                paddingVertical="$1"
                role="button"
                aria-label={label}
                aria-disabled={!allowed}
                aria-pressed={key === selected}
                testID={`${testID}.Day.${key}`}
                cursor={allowed ? "pointer" : "default"}
                opacity={key.slice(0, 7) === month ? (allowed ? 1 : 0.35) : 0.35}
                onPress={allowed ? () => onSelect(key) : undefined}
                tabIndex={allowed ? 0 : undefined}
                onKeyDown={allowed ? pressOnEnterOrSpace(() => onSelect(key)) : undefined}
                focusVisibleStyle={{ outlineWidth: 2, outlineStyle: "solid", outlineColor: "$blue9" }}
                borderRadius="$2"
              >
                <YStack width={32} height={32} borderRadius={16} alignItems="center" justifyContent="center" backgroundColor={colors.background} borderWidth={1} borderColor={colors.border}>
                  <SizableText size="$3" color={colors.text} testID={`${testID}.Day.${key}.Label`}>
                    {String(Number(key.slice(8)))}
                  </SizableText>
                </YStack>
                <YStack width={5} height={5} marginTop={2} borderRadius={3} backgroundColor={count > 0 ? "$blue9" : "transparent"} />
              </YStack>
            );
          })}
        </XStack>
      ))}
    </YStack>
  );
}
