"use client";

// A booking's name, zone and slot length over a live preview, and the weekly schedule its slots come from.
import { Plus, Trash2, X } from "lucide-react";
import { Booking } from "@/blocks/booking/Booking";
import { bookingDuration, bookingZone } from "@/blocks/booking/bookingSlots";
import { timeZoneChoices } from "@/blocks/calendar/calendarModel";
import { MdxPreviewProvider } from "@/documents/runtime/contexts";
import { __ } from "@/i18n/localisation";
import { ChoiceField, FormSection, IconButton, PlainField, type ComponentFormProps } from "../FormPieces";
import { textOf } from "../formValues";
import { DraftField } from "../NumberField";
import {
  addDay,
  addWindow,
  blackoutDatesOf,
  changeWindow,
  endOptions,
  minuteChoices,
  minuteLabel,
  minutesChosen,
  missingDay,
  normaliseSchedule,
  removeDay,
  removeWindow,
  startOptions,
  weekdayLabel,
  BUFFER_MINUTES,
  DURATION_MINUTES,
  LEAD_MINUTES,
  type EditedSchedule,
} from "./schedule";

const timeChoices = (times: string[]) => times.map((time) => ({ value: time, label: time }));
const minuteOptions = (minutes: number[]) => minutes.map((value) => ({ value: String(value), label: minuteLabel(value) }));


function ScheduleEditor({ schedule, onSchedule }: { schedule: EditedSchedule; onSchedule: (schedule: EditedSchedule) => void }) {
  return (
    <FormSection title={__("Availability")} testID="ScheduleEditor">
      {schedule.weekly.map((entry, dayIndex) => (
        <div key={`${entry.day}.${dayIndex}`} className="component-form-card" data-testid={`ScheduleEditor.Day.${dayIndex}`}>
          <div className="component-form-card-header">
            <span className="component-form-card-title">{weekdayLabel(entry.day)}</span>
            <button type="button" className="component-form-add" onClick={() => onSchedule(addWindow(schedule, dayIndex))} data-testid={`ScheduleEditor.AddWindow.${dayIndex}`}>
              {__("Add window")}
            </button>
            <IconButton label={__("Remove day")} icon={<Trash2 size={14} />} onPress={() => onSchedule(removeDay(schedule, dayIndex))} testID={`ScheduleEditor.RemoveDay.${dayIndex}`} />
          </div>
          {entry.windows.map((window, windowIndex) => {
            const id = `ScheduleEditor.Window.${dayIndex}.${windowIndex}`;
            return (
              <div key={windowIndex} className="component-form-window">
                <select className="component-form-select" aria-label={__("Start")} value={window[0]} data-testid={`${id}.Start`} onChange={(event) => onSchedule(changeWindow(schedule, dayIndex, windowIndex, "start", event.target.value))}>
                  {timeChoices(startOptions(entry.windows, windowIndex)).map((choice) => (
                    <option key={choice.value} value={choice.value}>
                      {choice.label}
                    </option>
                  ))}
                </select>
                <span>-</span>
                <select className="component-form-select" aria-label={__("End")} value={window[1]} data-testid={`${id}.End`} onChange={(event) => onSchedule(changeWindow(schedule, dayIndex, windowIndex, "end", event.target.value))}>
                  {timeChoices(endOptions(window)).map((choice) => (
                    <option key={choice.value} value={choice.value}>
                      {choice.label}
                    </option>
                  ))}
                </select>
                <IconButton label={__("Remove window")} icon={<X size={14} />} onPress={() => onSchedule(removeWindow(schedule, dayIndex, windowIndex))} testID={`${id}.Remove`} />
              </div>
            );
          })}
        </div>
      ))}
      <button type="button" className="component-form-add" disabled={missingDay(schedule) === null} onClick={() => onSchedule(addDay(schedule))} data-testid="ScheduleEditor.AddDay">
        <Plus size={12} /> {__("Add day")}
      </button>
      <div className="component-form-row">
        <FormSection note={__("Time kept empty after each booking before the next slot starts.")}>
          <ChoiceField
            label={__("Buffer minutes")}
            value={String(schedule.bufferMinutes)}
            choices={minuteOptions(minuteChoices(BUFFER_MINUTES, schedule.bufferMinutes))}
            onChoose={(value) => onSchedule({ ...schedule, bufferMinutes: minutesChosen(value) })}
            testID="ScheduleEditor.Select.BufferMinutes"
          />
        </FormSection>
        <FormSection note={__("Minimum notice required before someone can book a time.")}>
          <ChoiceField
            label={__("Lead minutes")}
            value={String(schedule.leadMinutes)}
            choices={minuteOptions(minuteChoices(LEAD_MINUTES, schedule.leadMinutes))}
            onChoose={(value) => onSchedule({ ...schedule, leadMinutes: minutesChosen(value) })}
            testID="ScheduleEditor.Select.LeadMinutes"
          />
        </FormSection>
      </div>
      <FormSection note={__("Dates that cannot be booked, separated by commas in YYYY-MM-DD format.")}>
        <DraftField
          label={__("Blackout dates")}
          value={schedule.blackoutDates.join(", ")}
          placeholder="2026-12-25, 2026-12-26"
          read={blackoutDatesOf}
          onValue={(dates) => onSchedule({ ...schedule, blackoutDates: dates as string[] })}
          testID="ScheduleEditor.Input.BlackoutDates"
        />
      </FormSection>
    </FormSection>
  );
}

export default function BookingForm(props: ComponentFormProps) {
  const schedule = normaliseSchedule(props.schedule);
  const zone = bookingZone(props.timezone);
  const duration = minuteChoices(DURATION_MINUTES, bookingDuration(props.duration));
  return (
    <div className="component-form" data-testid="BookingForm">
      <PlainField label={__("Booking name")} placeholder={__("Booking label")} value={textOf(props.label)} onChangeText={(label) => props.onChange({ label })} testID="BookingForm.Input.Label" />
      <div className="component-form-row">
        <ChoiceField label={__("Timezone")} value={zone} choices={timeZoneChoices(zone).map((name) => ({ value: name, label: name }))} onChoose={(timezone) => props.onChange({ timezone })} testID="BookingForm.Select.Timezone" />
        <ChoiceField
          label={__("Duration (minutes)")}
          value={String(bookingDuration(props.duration))}
          choices={duration.map((minutes) => ({ value: String(minutes), label: `${minutes} ${__("min")}` }))}
          onChoose={(value) => props.onChange({ duration: minutesChosen(value) })}
          testID="BookingForm.Select.Duration"
        />
      </div>
      <MdxPreviewProvider preview>
        <Booking label={textOf(props.label)} timezone={props.timezone} duration={props.duration} schedule={schedule} />
      </MdxPreviewProvider>
      <ScheduleEditor schedule={schedule} onSchedule={(next) => props.onChange({ schedule: next })} />
    </div>
  );
}
