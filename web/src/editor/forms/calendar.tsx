"use client";

// A calendar's name and zone, its author events by month or as an agenda with the event dialog the block uses, and
// who may add events.
import { Pencil, Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { ulid } from "ulid";
import { XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { CalendarEventForm, type EventDraft } from "@/blocks/calendar/CalendarEventForm";
import { CalendarGrid, CalendarNavigation, CalendarViewSwitch, type CalendarView } from "@/blocks/calendar/CalendarGrid";
import { addDays, calendarZone, dateKeyIn, eventTimeText, monthOf, overlaps, sortEvents, timeZoneChoices, validateCalendarEvent, type CalendarEvent } from "@/blocks/calendar/calendarModel";
import { dayjs } from "@/i18n/dayjs";
import { __ } from "@/i18n/localisation";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { useMountedNow } from "@/ui/useMountedNow";
import { ChoiceField, IconButton, PlainField, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

interface Listed {
  position: number;
  event: CalendarEvent;
}

const nextMonth = (monthKey: string) => dayjs.utc(monthKey).add(1, "month").format("YYYY-MM-DD");
const previousMonth = (monthKey: string) => dayjs.utc(monthKey).subtract(1, "month").format("YYYY-MM-DD");

/** The day an event is filed under: its start for an all-day event, else its start's date in the zone. */
const eventDate = (event: CalendarEvent, zone: string) => (event.allDay ? event.start : dateKeyIn(event.start, zone));

/** The events the block would show, in its order, each with its place in the written list. */
function listedEvents(events: readonly unknown[], zone: string): Listed[] {
  const valid: Listed[] = [];
  events.forEach((value, position) => {
    const { event } = validateCalendarEvent(value);
    if (event) valid.push({ position, event });
  });
  return sortEvents(valid, zone);
}

const contributionChoices = () =>
  [
    { value: "off", label: __("Off"), description: __("No new reader events") },
    { value: "shared", label: __("Shared"), description: __("Visible to everyone with access") },
    { value: "private", label: __("Private"), description: __("Visible to the creator and managers") },
  ] as const;

interface Editing {
  draft: EventDraft;
  /** Where the saved event goes; null appends it. */
  position: number | null;
}

export default function CalendarForm(props: ComponentFormProps) {
  const zone = calendarZone(props.timezone);
  const events: unknown[] = Array.isArray(props.events) ? props.events : [];
  const listed = listedEvents(events, zone);
  const now = useMountedNow();
  const today = now ? dateKeyIn(now, zone) : null;
  const [chosen, setChosen] = useState<string | null>(null);
  const [view, setView] = useState<CalendarView>("month");
  const [editing, setEditing] = useState<Editing | null>(null);
  const [deleting, setDeleting] = useState<Listed | null>(null);
  const selected = chosen ?? (listed[0] ? eventDate(listed[0].event, zone) : today);
  const month = selected ? monthOf(selected) : null;
  const contributions = props.contributions === "shared" || props.contributions === "private" ? props.contributions : "off";

  const shown = !selected || !month ? [] : view === "agenda" ? listed.filter((entry) => overlaps(entry.event, month, nextMonth(month), zone)) : listed.filter((entry) => overlaps(entry.event, selected, addDays(selected, 1), zone));
  const countOf = (key: string) => listed.filter((entry) => overlaps(entry.event, key, addDays(key, 1), zone)).length;
  const heading = view === "agenda" ? __("Events this month") : selected ? dayjs.utc(selected).format("dddd, MMMM D") : "";

  const addEvent = () => {
    const start = selected ?? "1970-01-01";
    setEditing({ position: null, draft: { interactionId: null, event: { id: ulid(), title: "", description: "", location: "", allDay: true, start, end: addDays(start, 1) } } });
  };
  const editEvent = (entry: Listed) => {
    const { id } = entry.event;
    const shared = id !== undefined && events.some((value, position) => position !== entry.position && typeof value === "object" && value !== null && (value as { id?: unknown }).id === id);
    setEditing({ position: entry.position, draft: { interactionId: null, event: shared ? { ...entry.event, id: ulid() } : { ...entry.event } } });
  };
  const saveEvent = async (_draft: EventDraft, event: CalendarEvent): Promise<string | null> => {
    const position = editing?.position ?? null;
    props.onChange({ events: position === null ? [...events, event] : events.map((value, index) => (index === position ? event : value)) });
    setEditing(null);
    setChosen(eventDate(event, zone));
    return null;
  };
  const confirmDelete = () => {
    if (deleting) props.onChange({ events: events.filter((_, index) => index !== deleting.position) });
    setDeleting(null);
  };

  return (
    <div className="component-form" data-testid="CalendarForm">
      <PlainField label={__("Calendar name")} value={textOf(props.label)} onChangeText={(label) => props.onChange({ label })} testID="CalendarForm.Input.Label" />
      <ChoiceField label={__("Timezone")} value={zone} choices={timeZoneChoices(zone).map((name) => ({ value: name, label: name }))} onChoose={(timezone) => props.onChange({ timezone })} testID="CalendarForm.Select.Timezone" />
      {month ? <CalendarNavigation monthKey={month} onToday={() => today && setChosen(today)} onPrevious={() => setChosen(previousMonth(month))} onNext={() => setChosen(nextMonth(month))} /> : null}
      <CalendarViewSwitch view={view} onChange={setView} testID="CalendarForm" />
      {view === "month" && month ? <CalendarGrid monthKey={month} selected={selected} today={today} testID="CalendarForm" countOf={countOf} onSelect={setChosen} /> : null}
      <div className="component-form-card-header">
        <span className="component-form-card-title" data-testid="CalendarForm.ListHeading">
          {heading}
        </span>
        <span className="component-form-count">{shown.length}</span>
        <button type="button" className="component-form-add" aria-label={__("Add author event")} onClick={addEvent} data-testid="CalendarForm.AddEvent">
          <Plus size={12} /> {__("Add event")}
        </button>
      </div>
      {shown.length === 0 ? <div className="component-form-note">{__("No events")}</div> : null}
      {shown.map((entry) => (
        <div key={entry.position} className="component-form-initial-card" data-testid={`CalendarForm.Event.${entry.position}`}>
          <div className="component-form-card-header">
            <div className="component-form-card-title">{entry.event.title}</div>
            <IconButton label={__("Edit event")} icon={<Pencil size={14} />} onPress={() => editEvent(entry)} testID={`CalendarForm.Event.${entry.position}.Edit`} />
            <IconButton label={__("Delete event")} icon={<Trash2 size={14} />} onPress={() => setDeleting(entry)} testID={`CalendarForm.Event.${entry.position}.Delete`} />
          </div>
          <div className="component-form-note">{eventTimeText(entry.event, zone)}</div>
        </div>
      ))}
      <div className="component-form-note">{__("These events are part of your document.")}</div>
      <div className="component-form-section" role="radiogroup" aria-label={__("Reader contributions")}>
        <div className="component-form-title">{__("Reader contributions")}</div>
        <div className="component-form-note">{__("Choose who can add events and who can see them.")}</div>
        {contributionChoices().map((choice) => (
          <label key={choice.value} className="component-form-switch" data-testid={`CalendarForm.Contributions.${choice.value}`}>
            <input type="radio" name="calendar-contributions" checked={contributions === choice.value} onChange={() => props.onChange({ contributions: choice.value })} />
            <span>
              <strong>{choice.label}</strong> <span className="component-form-note">{choice.description}</span>
            </span>
          </label>
        ))}
        <div className="component-form-note">{__("Existing events keep their visibility.")}</div>
      </div>
      <CalendarEventForm draft={editing?.draft ?? null} zone={zone} privateEvent={false} saving={false} onClose={() => setEditing(null)} onSave={saveEvent} />
      <ModalDialog
        open={deleting !== null}
        onOpenChange={(open) => {
          if (!open) setDeleting(null);
        }}
        title={__("Delete event?")}
        description={deleting?.event.title}
        contentProps={{ width: "90%", maxWidth: 420, padding: "$4", gap: "$3", testID: "CalendarForm.DeleteDialog" }}
      >
        <XStack gap="$2" justifyContent="flex-end">
          <Button size="$3" onPress={() => setDeleting(null)}>
            {__("Cancel")}
          </Button>
          <Button size="$3" theme="red" testID="CalendarForm.ConfirmDelete" onPress={confirmDelete}>
            {__("Delete event")}
          </Button>
        </XStack>
      </ModalDialog>
    </div>
  );
}
