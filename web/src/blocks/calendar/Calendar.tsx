"use client";

import { useAtomValue } from "jotai";
import { ChevronRight, Clock, Globe, MapPin, Plus } from "lucide-react";
import { useEffect, useState } from "react";
import { ScrollView, Separator, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useComponentItems, type ComponentInteraction } from "@/blocks/board/componentItems";
import { useItemChanges } from "@/blocks/board/boardChanges";
import { accessTokenAtom } from "@/data/session/clientSession";
import { useMdxDocument, useMdxPreview } from "@/documents/runtime/contexts";
import { dayjs } from "@/i18n/dayjs";
import { __, __n } from "@/i18n/localisation";
import LinkButton from "@/routing/RouterLink";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { useMountedNow } from "@/ui/useMountedNow";
import { CalendarEventForm, type EventDraft } from "./CalendarEventForm";
import { CalendarGrid, CalendarNavigation, CalendarViewSwitch, type CalendarView } from "./CalendarGrid";
import { addDays, calendarZone, dateKeyIn, eventTimeText, isMultiDay, monthOf, overlaps, sortEvents, validateCalendarEvent, zoneLabel, type CalendarEvent } from "./calendarModel";

export interface CalendarProps {
  id?: string;
  label?: string;
  events?: unknown;
  timezone?: unknown;
  contributions?: unknown;
}

type Contributions = "off" | "shared" | "private";

interface Entry {
  key: string;
  event: CalendarEvent;
  /** Set for events readers added. */
  interaction: ComponentInteraction | null;
}

const addMonths = (monthKey: string, months: number) => dayjs.utc(monthKey).add(months, "month").format("YYYY-MM-DD");
const nextMonth = (monthKey: string) => addMonths(monthKey, 1);

const contributionsOf = (value: unknown): Contributions => (value === "shared" || value === "private" ? value : "off");

/** The author's valid events and the readers' valid events, in calendar order. */
function calendarEntries(authored: unknown, loaded: { id: string; content: Record<string, unknown>; interaction: ComponentInteraction }[], zone: string): Entry[] {
  const entries: Entry[] = [];
  (Array.isArray(authored) ? authored : []).forEach((value, position) => {
    const { event } = validateCalendarEvent(value);
    if (event) entries.push({ key: event.id ?? String(position), event, interaction: null });
  });
  for (const item of loaded) {
    if (item.content.kind !== "calendarEvent") continue;
    const { event } = validateCalendarEvent(item.content);
    if (event) entries.push({ key: item.id, event, interaction: item.interaction });
  }
  return sortEvents(entries, zone);
}

function EventPresentation({ event, zone }: { event: CalendarEvent; zone: string }) {
  return (
    <YStack gap="$1" flex={1}>
      <XStack gap="$2" alignItems="center">
        <SizableText size="$4" fontWeight="600">
          {event.title}
        </SizableText>
        {isMultiDay(event, zone) ? (
          <SizableText size="$1" paddingHorizontal="$1.5" borderRadius="$2" backgroundColor="$blue4" color="$blue11">
            {__("Multi-day")}
          </SizableText>
        ) : null}
      </XStack>
      <XStack gap="$1.5" alignItems="center">
        <Clock size={13} />
        <SizableText size="$3" color="$color11">
          {eventTimeText(event, zone)}
        </SizableText>
      </XStack>
      {event.location ? (
        <XStack gap="$1.5" alignItems="center">
          <MapPin size={13} />
          <SizableText size="$3" color="$color11">
            {event.location}
          </SizableText>
        </XStack>
      ) : null}
    </YStack>
  );
}

interface DetailsProps {
  entry: Entry | null;
  zone: string;
  mayChange: boolean;
  deleting: boolean;
  onClose(): void;
  onEdit(entry: Entry): void;
  onDelete(entry: Entry): Promise<string | null>;
}

function EventDetails({ entry, zone, mayChange, deleting, onClose, onEdit, onDelete }: DetailsProps) {
  const [confirming, setConfirming] = useState(false);
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    setConfirming(false);
    setError(null);
  }, [entry]);
  const visibility = entry?.interaction?.private ? __("Visible to the creator and document managers") : __("Visible to everyone with document access");
  return (
    <ModalDialog
      open={entry !== null}
      onOpenChange={(open) => {
        if (!open) onClose();
      }}
      title={confirming ? __("Delete event?") : entry?.event.title || __("Event details")}
      contentProps={{ width: "90%", maxWidth: 520, padding: "$4", gap: "$3", testID: "Calendar.Details" }}
    >
      {entry ? (
        <YStack gap="$3">
          <EventPresentation event={entry.event} zone={zone} />
          {entry.event.description ? (
            <ScrollView maxHeight={400}>
              <SizableText size="$3" whiteSpace="pre-wrap">
                {entry.event.description}
              </SizableText>
            </ScrollView>
          ) : null}
          <SizableText size="$2" color="$color10">
            {zone}
          </SizableText>
          <SizableText size="$2" color="$color10" testID="Calendar.Details.Visibility">
            {visibility}
          </SizableText>
          {error ? <SizableText color="$red10">{error}</SizableText> : null}
          {entry.interaction && mayChange ? (
            confirming ? (
              <XStack gap="$2" justifyContent="flex-end">
                <Button size="$3" onPress={() => setConfirming(false)}>
                  {__("Cancel")}
                </Button>
                <Button size="$3" theme="red" disabled={deleting} testID="Calendar.Details.ConfirmDelete" onPress={() => void onDelete(entry).then((failure) => setError(failure))}>
                  {deleting ? __("Deleting…") : __("Confirm delete")}
                </Button>
              </XStack>
            ) : (
              <XStack gap="$2" justifyContent="flex-end">
                <Button size="$3" testID="Calendar.Details.Edit" onPress={() => onEdit(entry)}>
                  {__("Edit event")}
                </Button>
                <Button size="$3" theme="red" testID="Calendar.Details.Delete" onPress={() => setConfirming(true)}>
                  {__("Delete event")}
                </Button>
              </XStack>
            )
          ) : null}
        </YStack>
      ) : null}
    </ModalDialog>
  );
}

/** The author's events and, where the block allows it, events readers add, by month or as an agenda. */
export function Calendar(props: CalendarProps) {
  const doc = useMdxDocument();
  const preview = useMdxPreview();
  const session = useAtomValue(accessTokenAtom);
  const zone = calendarZone(props.timezone);
  const contributions = contributionsOf(props.contributions);
  const loader = useComponentItems(props.id, { withViewer: true });
  const changes = useItemChanges();
  const now = useMountedNow();
  const today = now ? dateKeyIn(now, zone) : null;
  const [shown, setShown] = useState<{ month: string; selected: string } | null>(null);
  const [view, setView] = useState<CalendarView>("month");
  const [details, setDetails] = useState<Entry | null>(null);
  const [draft, setDraft] = useState<EventDraft | null>(null);

  useEffect(() => {
    if (today && !shown) setShown({ month: monthOf(today), selected: today });
  }, [today, shown]);

  const entries = calendarEntries(props.events, loader.items, zone);
  const month = shown?.month ?? null;
  const selected = shown?.selected ?? null;
  const live = !preview && !!doc;
  const canAdd = live && !loader.error && !!doc?.id && !!props.id && (contributions !== "off" || (!!session && loader.isOwner));
  const mayChange = (entry: Entry) => !!session && (loader.canManage || (entry.interaction?.userId ?? null) === loader.viewerId);

  const listed = !month || !selected ? [] : view === "agenda" ? entries.filter((entry) => overlaps(entry.event, month, nextMonth(month), zone)) : entries.filter((entry) => overlaps(entry.event, selected, addDays(selected, 1), zone));
  const countOf = (key: string) => entries.filter((entry) => overlaps(entry.event, key, addDays(key, 1), zone)).length;
  const select = (key: string) => setShown({ month: monthOf(key), selected: key });
  const stepMonth = (months: number) => month && setShown({ month: addMonths(month, months), selected: selected ?? month });

  const saveEvent = async (editing: EventDraft, event: CalendarEvent): Promise<string | null> => {
    if (!doc?.id || !props.id) return null;
    const content = { kind: "calendarEvent", ...event };
    const error = editing.interactionId ? await changes.update(editing.interactionId, content) : await changes.create(doc.id, props.id, content);
    if (error === null) setDraft(null);
    return error === null ? null : error || __("Unable to save event");
  };
  const deleteEvent = async (entry: Entry): Promise<string | null> => {
    if (!entry.interaction) return null;
    const error = await changes.remove(entry.interaction.id);
    if (error === null) setDetails(null);
    return error === null ? null : error || __("Unable to delete event");
  };
  const newEvent = (): EventDraft => {
    const start = selected ?? today ?? "1970-01-01";
    return { interactionId: null, event: { title: "", description: "", location: "", allDay: true, start, end: addDays(start, 1) } };
  };
  const heading = view === "agenda" ? __("Events this month") : selected ? dayjs.utc(selected).format("dddd, MMMM D, YYYY") : "";
  const draftPrivate = draft ? (draft.interactionId ? !!entries.find((entry) => entry.interaction?.id === draft.interactionId)?.interaction?.private : contributions === "private") : false;

  return (
    <YStack gap="$3" marginVertical="$3" padding="$4" borderRadius="$4" borderWidth={1} borderColor="$borderColor" testID={`Calendar.${props.id ?? "unnamed"}`}>
      <XStack alignItems="center" gap="$3">
        <SizableText flex={1} size="$6" fontWeight="600">
          {props.label || __("Calendar")}
        </SizableText>
        <CalendarViewSwitch view={view} onChange={setView} testID="Calendar" />
      </XStack>
      {month ? (
        <>
          <CalendarNavigation monthKey={month} onToday={() => today && select(today)} onPrevious={() => stepMonth(-1)} onNext={() => stepMonth(1)} />
          {view === "month" ? <CalendarGrid monthKey={month} selected={selected} today={today} testID="Calendar" countOf={countOf} onSelect={select} /> : null}
        </>
      ) : null}
      {canAdd ? (
        session ? (
          <Button alignSelf="flex-start" size="$3" icon={<Plus size={16} />} testID="Calendar.Add" onPress={() => setDraft(newEvent())}>
            {__("Add event")}
          </Button>
        ) : (
          <LinkButton alignSelf="flex-start" size="$3" href="/signin" testID="Calendar.SignIn">
            {__("Sign in to add events")}
          </LinkButton>
        )
      ) : null}
      <Separator />
      <XStack alignItems="baseline" justifyContent="space-between">
        <SizableText size="$5" fontWeight="600" testID="Calendar.ListHeading">
          {heading}
        </SizableText>
        <SizableText size="$3" color="$color10">
          {__n("%s event", "%s events", listed.length, listed.length)}
        </SizableText>
      </XStack>
      {live && loader.loading ? <SizableText color="$color10">{__("Loading events…")}</SizableText> : null}
      {live && loader.error ? (
        <XStack gap="$3" alignItems="center" testID="Calendar.Error">
          <SizableText flex={1} color="$red10">
            {loader.error}
          </SizableText>
          <Button size="$2" onPress={loader.refresh}>
            {__("Retry")}
          </Button>
        </XStack>
      ) : null}
      {listed.length === 0 ? (
        <SizableText color="$color10">{__("No events")}</SizableText>
      ) : (
        <YStack gap="$2">
          {listed.map((entry) => (
            <XStack
              key={entry.key}
              role="button"
              testID={`Calendar.Event.${entry.key}`}
              padding="$3"
              gap="$3"
              alignItems="center"
              borderRadius="$3"
              backgroundColor="$color2"
              cursor="pointer"
              hoverStyle={{ backgroundColor: "$color3" }}
              onPress={() => setDetails(entry)}
            >
              <EventPresentation event={entry.event} zone={zone} />
              <ChevronRight size={16} />
            </XStack>
          ))}
        </YStack>
      )}
      <XStack gap="$1.5" alignItems="center">
        <Globe size={13} />
        <SizableText size="$2" color="$color10" testID="Calendar.Zone">
          {selected ? zoneLabel(zone, selected) : zone}
        </SizableText>
      </XStack>
      <EventDetails
        entry={details}
        zone={zone}
        mayChange={details ? mayChange(details) : false}
        deleting={changes.busy}
        onClose={() => setDetails(null)}
        onEdit={(entry) => {
          setDetails(null);
          setDraft({ interactionId: entry.interaction?.id ?? null, event: entry.event });
        }}
        onDelete={deleteEvent}
      />
      <CalendarEventForm draft={draft} zone={zone} privateEvent={draftPrivate} saving={changes.busy} onClose={() => setDraft(null)} onSave={saveEvent} />
    </YStack>
  );
}
