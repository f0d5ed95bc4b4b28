"use client";

import { CalendarCheck, CalendarDays, CheckCircle2, Globe } from "lucide-react";
import { useEffect, useState } from "react";
import { SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { AnswerInteractionList } from "@/blocks/answers/AnswerInteractionList";
import { useAnswerInteractions } from "@/blocks/answers/answerInteractions";
import { OPTIMISTIC_SUFFIX } from "@/blocks/answers/interactionContent";
import { CalendarGrid, CalendarNavigation } from "@/blocks/calendar/CalendarGrid";
import { monthOf, zoneLabel } from "@/blocks/calendar/calendarModel";
import { saveDesktopExport } from "@/desktop/commands";
import { useSubmitFieldRegistration } from "@/documents/form/fieldRegistration";
import { dayjs } from "@/i18n/dayjs";
import { __ } from "@/i18n/localisation";
import { useMountedNow } from "@/ui/useMountedNow";
import { bookingCalendarFile, bookingDuration, bookingZone, getBookingSlots, storedSlot, type BookingSlot, type SlotDay } from "./bookingSlots";
import { errorText } from "@/feedback/errorText";

export interface BookingProps {
  id?: string;
  label?: string;
  duration?: unknown;
  timezone?: unknown;
  schedule?: unknown;
  required?: boolean;
  disabled?: boolean;
}

const hours = (moment: string) => moment.slice(11, 16);
const slotTimes = (slot: BookingSlot) => `${hours(slot.start)} - ${hours(slot.end)}`;
const longDay = (date: string) => dayjs.utc(date).format("dddd, MMMM D");


/** Saves the booked slot as a calendar file where the reader chooses; resolves to the failure's text or null. */
async function addToCalendar(label: string | undefined, slot: BookingSlot): Promise<string | null> {
  try {
    await saveDesktopExport(bookingCalendarFile(label, slot), `${(label || "Booking").replace(/[\\/:*?"<>|]+/g, " ").trim() || "Booking"}.ics`);
    return null;
  } catch (error) {
    return errorText(error, __("Could not open calendar"));
  }
}

function ErrorLine({ error }: { error: string | null }) {
  return error ? (
    <SizableText size="$3" color="$red10" testID="Booking.Error">
      {error}
    </SizableText>
  ) : null;
}

function Booked({ label, slot, busy, onChange }: { label?: string; slot: BookingSlot; busy: boolean; onChange(): void }) {
  const [error, setError] = useState<string | null>(null);
  return (
    <YStack gap="$3" testID="Booking.Booked">
      <XStack gap="$2" alignItems="center">
        <CheckCircle2 size={20} color="var(--green10)" />
        <SizableText size="$5" fontWeight="600" color="$green10">
          {__("Booked")}
        </SizableText>
      </XStack>
      <SizableText size="$4" testID="Booking.Booked.Slot">{`${longDay(slot.start.slice(0, 10))} · ${slotTimes(slot)}`}</SizableText>
      <XStack gap="$2" flexWrap="wrap">
        <Button size="$3" icon={<CalendarCheck size={16} />} testID="Booking.AddToCalendar" onPress={() => void addToCalendar(label, slot).then(setError)}>
          {__("Add to calendar")}
        </Button>
        <Button size="$3" disabled={busy} testID="Booking.ChangeTime" onPress={onChange}>
          {__("Change time")}
        </Button>
      </XStack>
      <ErrorLine error={error} />
    </YStack>
  );
}

interface PickerProps {
  days: SlotDay[];
  disabled: boolean;
  onBook(slot: BookingSlot): Promise<string | null>;
}

function SlotPicker({ days, disabled, onBook }: PickerProps) {
  const first = days[0]!.date;
  const last = days[days.length - 1]!.date;
  const [day, setDay] = useState(first);
  const [month, setMonth] = useState(monthOf(first));
  const [chosen, setChosen] = useState<BookingSlot | null>(null);
  const [booking, setBooking] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const shownDay = days.find((entry) => entry.date === day) ?? days[0]!;
  const stepMonth = (months: number) => setMonth(dayjs.utc(month).add(months, "month").format("YYYY-MM-DD"));

  const book = async () => {
    if (!chosen) return;
    setBooking(true);
    setError(await onBook(chosen));
    setBooking(false);
  };

  return (
    <YStack gap="$3">
      <CalendarNavigation monthKey={month} onPrevious={() => stepMonth(-1)} onNext={() => stepMonth(1)} previousDisabled={month <= monthOf(first)} nextDisabled={month >= monthOf(last)} />
      <CalendarGrid
        monthKey={month}
        selected={shownDay.date}
        today={null}
        testID="Booking.Calendar"
        countOf={(key) => days.find((entry) => entry.date === key)?.slots.length ?? 0}
        enabled={(key) => days.some((entry) => entry.date === key)}
        onSelect={(key) => {
          setDay(key);
          setMonth(monthOf(key));
          setChosen(null);
        }}
      />
      <SizableText size="$4" fontWeight="600" testID="Booking.Day">
        {longDay(shownDay.date)}
      </SizableText>
      <XStack gap="$2" flexWrap="wrap">
        {shownDay.slots.map((slot) => {
          const picked = chosen?.start === slot.start;
          return (
            <Button key={slot.start} size="$3" theme={picked ? "blue" : undefined} aria-pressed={picked} testID={`Booking.Slot.${slot.start}`} onPress={() => setChosen(slot)}>
              {slotTimes(slot)}
            </Button>
          );
        })}
      </XStack>
      <Button theme="blue" alignSelf="flex-start" disabled={disabled || !chosen || booking} testID="Booking.Book" onPress={() => void book()}>
        {booking ? __("Booking...") : __("Book time")}
      </Button>
      <ErrorLine error={error} />
    </YStack>
  );
}

/** Time slots from a weekly schedule for the next three weeks; the reader's booking is stored as an answer. */
export function Booking(props: BookingProps) {
  const { id, label, required = false } = props;
  const duration = bookingDuration(props.duration);
  const [zone, setZone] = useState("UTC");
  const now = useMountedNow();
  const answers = useAnswerInteractions("Booking", { id, label });
  const last = answers.lastAnswer;
  const booked = last ? storedSlot(last.content) : null;
  const field = useSubmitFieldRegistration({ name: answers.componentId, id, label, required, initialValue: booked?.start ?? null });
  const disabled = props.disabled === true || answers.preview;

  // The system's zone is read after mounting, so that the pre-rendered page agrees with the first render.
  useEffect(() => setZone(bookingZone(props.timezone)), [props.timezone]);

  const days = now ? getBookingSlots({ schedule: props.schedule, duration, timezone: zone, now }) : [];
  const { updateValue } = field;
  const book = async (slot: BookingSlot): Promise<string | null> => {
    const saved = await answers.submit({ status: "submitted", slot });
    if (!saved) return __("Could not book this time");
    updateValue(slot.start);
    return null;
  };
  const changeTime = () => {
    updateValue(null);
    if (last) void answers.remove(last.id);
  };

  return (
    <YStack gap="$3" marginVertical="$3" padding="$4" borderRadius="$4" borderWidth={1} borderColor="$borderColor" testID={`Booking.${answers.componentId ?? "unnamed"}`}>
      <XStack gap="$2" alignItems="center">
        <CalendarDays size={20} />
        <SizableText size="$5" fontWeight="600">
          {label || __("Choose a time")}
        </SizableText>
      </XStack>
      {booked ? (
        <Booked label={label} slot={booked} busy={disabled || (last?.id.endsWith(OPTIMISTIC_SUFFIX) ?? false)} onChange={changeTime} />
      ) : !now ? null : days.length === 0 ? (
        <SizableText color="$color10" testID="Booking.Empty">
          {__("No booking times are available")}
        </SizableText>
      ) : (
        <SlotPicker days={days} disabled={disabled} onBook={book} />
      )}
      {field.error ? (
        <SizableText size="$2" color="$red10">
          {field.error}
        </SizableText>
      ) : null}
      <XStack gap="$1.5" alignItems="center">
        <Globe size={13} />
        <SizableText size="$2" color="$color10" testID="Booking.Footer">
          {`${zoneLabel(zone, (booked?.start ?? days[0]?.date ?? "1970-01-01").slice(0, 10))} · ${duration} ${__("min")}`}
        </SizableText>
      </XStack>
      <AnswerInteractionList answers={answers} source="booking" />
    </YStack>
  );
}
