"use client";

import { useState } from "react";
import { SizableText, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { DateInput, DateTimeInput } from "@/blocks/inputs/DateInput";
import { DocumentFormStateProvider, useDocumentFormState } from "@/documents/form/DocumentFormState";
import { WithoutDocumentProgress } from "@/documents/progress/DocumentProgress";
import { __ } from "@/i18n/localisation";
import { SegmentedControl } from "@/ui/forms/SegmentedControl";
import { TextField } from "@/ui/forms/TextField";
import { ModalDialog } from "@/ui/overlays/ModalDialog";
import { isoToWallClock, moveStart, switchEventType, validateCalendarEvent, wallClockToIso, type CalendarEvent, type FormTimes } from "./calendarModel";

export interface EventDraft {
  /** The stored interaction's id; null for a new event. */
  interactionId: string | null;
  event: CalendarEvent;
}

interface CalendarEventFormProps {
  draft: EventDraft | null;
  zone: string;
  /** The event will be (or is) seen only by its creator and the managers. */
  privateEvent: boolean;
  saving: boolean;
  onClose(): void;
  /** Stores the checked event; resolves to the failure's text or null. */
  onSave(draft: EventDraft, event: CalendarEvent): Promise<string | null>;
}

/** The form's own values of a stored event: timed values as wall-clock times in the calendar's zone. */
function formTimesOf(event: CalendarEvent, zone: string): FormTimes {
  if (event.allDay) return { allDay: true, start: event.start, end: event.end };
  return { allDay: false, start: isoToWallClock(event.start, zone), end: isoToWallClock(event.end, zone) };
}

/** The stored times of the form's values; an unchanged time keeps its stored text. */
function storedTimes(times: FormTimes, original: CalendarEvent, zone: string): { start: string; end: string } | string {
  if (times.allDay) return { start: times.start, end: times.end };
  const before = original.allDay ? null : formTimesOf(original, zone);
  const stored = (wallClock: string, key: "start" | "end") => (before && before[key] === wallClock ? original[key] : wallClockToIso(wallClock, zone));
  const start = stored(times.start, "start");
  const end = stored(times.end, "end");
  if (start === null || end === null) return __("This local time does not exist in the calendar timezone");
  return { start, end };
}

function EventFields({ draft, zone, saving, onSave }: { draft: EventDraft; zone: string; saving: boolean; onSave: CalendarEventFormProps["onSave"] }) {
  const form = useDocumentFormState();
  const [texts, setTexts] = useState({ title: draft.event.title, description: draft.event.description, location: draft.event.location });
  const [allDay, setAllDay] = useState(draft.event.allDay);
  const [error, setError] = useState<string | null>(null);
  const times = (): FormTimes => ({ allDay, start: String(form.values.start ?? ""), end: String(form.values.end ?? "") });

  const switchType = (value: string) => {
    const next = switchEventType(times(), value === "allDay");
    setAllDay(next.allDay);
    form.updateValue("start", next.start);
    form.updateValue("end", next.end);
  };
  const startChanged = (value: unknown) => {
    const next = moveStart(times(), String(value ?? ""), zone);
    if (typeof next === "string") return setError(next);
    setError(null);
    if (next.end !== times().end) form.updateValue("end", next.end);
  };
  const save = async () => {
    const stored = storedTimes(times(), draft.event, zone);
    if (typeof stored === "string") return setError(stored);
    const checked = validateCalendarEvent({ ...draft.event, ...texts, allDay, ...stored });
    if (!checked.event) return setError(checked.error);
    setError((await onSave(draft, checked.event)) ?? null);
  };

  const DateField = allDay ? DateInput : DateTimeInput;
  return (
    <YStack gap="$3">
      <TextField label={__("Title")} value={texts.title} maxCharacters={200} testID="CalendarEvent.Title" onChangeText={(title) => setTexts((old) => ({ ...old, title }))} />
      <TextField
        label={__("Description")}
        multiline
        minHeight={80}
        value={texts.description}
        maxCharacters={5000}
        testID="CalendarEvent.Description"
        onChangeText={(description) => setTexts((old) => ({ ...old, description }))}
      />
      <TextField label={__("Location")} value={texts.location} maxCharacters={500} testID="CalendarEvent.Location" onChangeText={(location) => setTexts((old) => ({ ...old, location }))} />
      <YStack gap="$1">
        <SizableText size="$3" fontWeight="600">
          {__("Event type")}
        </SizableText>
        <SegmentedControl
          items={[
            { value: "allDay", label: __("All day"), testID: "CalendarEvent.Type.allDay" },
            { value: "timed", label: __("Timed"), testID: "CalendarEvent.Type.timed" },
          ]}
          value={allDay ? "allDay" : "timed"}
          onChange={switchType}
        />
      </YStack>
      <DateField key={`start-${allDay}`} name="start" label={__("Start")} onChange={startChanged} />
      <DateField key={`end-${allDay}`} name="end" label={allDay ? __("End (first day excluded)") : __("End")} />
      {error ? (
        <SizableText size="$3" color="$red10" testID="CalendarEvent.Error">
          {error}
        </SizableText>
      ) : null}
      <Button theme="blue" disabled={saving} testID="CalendarEvent.Save" onPress={() => void save()}>
        {saving ? __("Saving…") : __("Save event")}
      </Button>
    </YStack>
  );
}

/** The dialog that adds an event or changes one; its date fields keep a form state of their own. */
export function CalendarEventForm({ draft, zone, privateEvent, saving, onClose, onSave }: CalendarEventFormProps) {
  const initial = draft ? formTimesOf(draft.event, zone) : null;
  return (
    <ModalDialog
      open={draft !== null}
      onOpenChange={(open) => {
        if (!open) onClose();
      }}
      title={__("Calendar event")}
      description={privateEvent ? __("Visible to you and document managers") : __("Visible to everyone with document access")}
      contentProps={{ width: "90%", maxWidth: 560, padding: "$4", gap: "$3", testID: "CalendarEvent.Form" }}
    >
      {draft && initial ? (
        <WithoutDocumentProgress>
          <DocumentFormStateProvider initialValues={{ start: initial.start, end: initial.end }}>
            <EventFields draft={draft} zone={zone} saving={saving} onSave={onSave} />
          </DocumentFormStateProvider>
        </WithoutDocumentProgress>
      ) : null}
    </ModalDialog>
  );
}
