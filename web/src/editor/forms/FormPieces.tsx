"use client";

// The pieces the component forms are built from: plain and rich text fields, choosers, and the option list that
// polls, choice inputs and select questions share.
import { ArrowDown, ArrowUp, Trash2 } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import ReorderGrip, { ReorderGripMenuItem } from "@/editor/frames/ReorderGrip";
import { dragStepDistance } from "@/editor/frames/moves";
import { RichEditor } from "@/editor/rich/RichEditor";
import { __ } from "@/i18n/localisation";
import { movedList } from "./formValues";

/** What every component form receives: the element's properties and a writer of property patches. */
export interface ComponentFormProps {
  onChange: (patch: Record<string, unknown>) => void;
  children?: ReactNode;
  [property: string]: unknown;
}

export function FormSection({ title, note, children, testID }: { title?: string; note?: string; children: ReactNode; testID?: string }) {
  return (
    <div className="component-form-section" data-testid={testID}>
      {title ? <div className="component-form-title">{title}</div> : null}
      {note ? <div className="component-form-note">{note}</div> : null}
      {children}
    </div>
  );
}

interface PlainFieldProps {
  value: string;
  onChangeText: (text: string) => void;
  placeholder?: string;
  label?: string;
  multiline?: boolean;
  rows?: number;
  centred?: boolean;
  inputMode?: "decimal" | "numeric" | "text";
  autoFocus?: boolean;
  onFocus?: () => void;
  testID?: string;
}

/** A text field that writes on every change; one that takes the focus as it appears goes on after its text. */
export function PlainField({ value, onChangeText, placeholder, label, multiline, rows = 4, centred, inputMode, autoFocus, onFocus, testID }: PlainFieldProps) {
  const className = centred ? "component-form-input component-form-input-centred" : "component-form-input";
  const input = useRef<HTMLInputElement & HTMLTextAreaElement>(null);
  useEffect(() => {
    const element = input.current;
    if (!autoFocus || !element) return;
    element.focus();
    element.setSelectionRange(element.value.length, element.value.length);
  }, [autoFocus]);
  const shared = { ref: input, className, value, placeholder, onFocus, "data-testid": testID, "aria-label": label ?? placeholder };
  const field = multiline ? (
    <textarea {...shared} rows={rows} onChange={(event) => onChangeText(event.target.value)} />
  ) : (
    <input {...shared} type="text" inputMode={inputMode} onChange={(event) => onChangeText(event.target.value)} />
  );
  if (!label) return field;
  return (
    <label className="component-form-field">
      <span className="component-form-label">{label}</span>
      {field}
    </label>
  );
}

/** A small button that shows only its icon; its label is what it is announced and hovered as. */
export function IconButton({ label, icon, disabled, onPress, testID }: { label: string; icon: ReactNode; disabled?: boolean; onPress: () => void; testID: string }) {
  return (
    <button type="button" className="component-form-icon-button" aria-label={label} title={label} disabled={disabled} onClick={onPress} data-testid={testID}>
      {icon}
    </button>
  );
}

export interface Choice {
  value: string;
  label: string;
}

/** A chooser of one value among a few. */
export function ChoiceField({ label, value, choices, onChoose, testID }: { label: string; value: string; choices: readonly Choice[]; onChoose: (value: string) => void; testID?: string }) {
  return (
    <label className="component-form-field">
      <span className="component-form-label">{label}</span>
      <select className="component-form-select" value={value} aria-label={label} data-testid={testID} onChange={(event) => onChoose(event.target.value)}>
        {choices.map((choice) => (
          <option key={choice.value} value={choice.value}>
            {choice.label}
          </option>
        ))}
      </select>
    </label>
  );
}

/** A row of buttons choosing one value among a few; the chosen one is pressed. Each button's id ends in its value. */
export function ButtonChoices({ label, value, choices, onChoose, testID }: { label: string; value: string; choices: readonly Choice[]; onChoose: (value: string) => void; testID: string }) {
  return (
    <div className="component-form-field" role="group" aria-label={label}>
      <span className="component-form-label">{label}</span>
      <div className="component-form-buttons">
        {choices.map((choice) => (
          <button
            key={choice.value}
            type="button"
            className={choice.value === value ? "component-form-button component-form-button-chosen" : "component-form-button"}
            aria-pressed={choice.value === value}
            data-testid={`${testID}.${choice.value}`}
            onClick={() => onChoose(choice.value)}
          >
            {choice.label}
          </button>
        ))}
      </div>
    </div>
  );
}

/** A rich text field for a Markdown property stored on one line. */
export function RichField({ label, value, placeholder, onChangeText, onFocus, autoFocus, testID }: { label?: string; value: string; placeholder: string; onChangeText: (text: string) => void; onFocus?: () => void; autoFocus?: boolean; testID?: string }) {
  return (
    <div className="component-form-field">
      {label ? <span className="component-form-label">{label}</span> : null}
      <RichEditor value={value} placeholder={placeholder} ariaLabel={label ?? placeholder} onChange={onChangeText} onFocus={onFocus} autoFocus={autoFocus} contentClassName="component-form-rich" testID={testID} />
    </div>
  );
}

/** Keys that follow the entries of a list through moves and deletions, so uncontrolled fields keep their text. */
export function useEntryKeys(length: number) {
  const next = useRef(0);
  const keys = useRef<number[]>([]);
  while (keys.current.length < length) keys.current.push(next.current++);
  if (keys.current.length > length) keys.current = keys.current.slice(0, length);
  return {
    keys: keys.current,
    move: (from: number, to: number) => (keys.current = movedList(keys.current, from, to)),
    remove: (index: number) => (keys.current = keys.current.filter((_, position) => position !== index)),
  };
}

export interface EntryActions {
  index: number;
  count: number;
  onMove: (to: number) => void;
  onDelete: () => void;
}

/** The menu of one entry of a list: move up, move down, delete, and a grip that drags the entry. */
export function EntryMenu({ label, index, count, onMove, onDelete, testID }: EntryActions & { label: string; testID: string }) {
  return (
    <ReorderGrip
      ariaLabel={label}
      label={label}
      testID={`${testID}.Trigger.${index}`}
      getDragStepDistance={() => dragStepDistance(null)}
      onDragCommit={(steps) => onMove(Math.min(count - 1, Math.max(0, index + steps)))}
    >
      <ReorderGripMenuItem title={__("Move up")} icon={<ArrowUp size={14} />} disabled={index === 0} onPress={() => onMove(index - 1)} testID={`${testID}.MoveUp.${index}`} />
      <ReorderGripMenuItem title={__("Move down")} icon={<ArrowDown size={14} />} disabled={index === count - 1} onPress={() => onMove(index + 1)} testID={`${testID}.MoveDown.${index}`} />
      <ReorderGripMenuItem title={__("Delete")} icon={<Trash2 size={14} />} destructive onPress={onDelete} testID={`${testID}.Delete.${index}`} />
    </ReorderGrip>
  );
}

export interface OptionFieldProps {
  index: number;
  value: string;
  placeholder: string;
  autoFocus: boolean;
  onChangeText: (text: string) => void;
  onFocus: () => void;
}

/** How the list changed, for whatever follows the options (a select question's correct answers). */
export type OptionChange = { kind: "edit" } | { kind: "move"; from: number; to: number } | { kind: "delete"; index: number };

interface OptionListProps {
  options: readonly string[];
  onChange: (options: string[], change: OptionChange) => void;
  /** Drawn before each option's field: a radio mark, a check box, a letter. */
  marker?: (index: number) => ReactNode;
  /** Drawn after each option's field: a question's correct-answer box. */
  after?: (index: number) => ReactNode;
  field?: (props: OptionFieldProps) => ReactNode;
  testID?: string;
}

const plainOptionField = ({ value, placeholder, autoFocus, onChangeText, onFocus, index }: OptionFieldProps & { testID: string }) => (
  <PlainField value={value} placeholder={placeholder} autoFocus={autoFocus} onChangeText={onChangeText} onFocus={onFocus} testID={`OptionList.Input.${index}`} />
);

/**
 * An editable list of options: one empty option when there are none, a menu per option once there are two, and
 * an "Add Option" field, shown once an option had the focus, whose first text becomes a new option.
 */
export function OptionList({ options, onChange, marker, after, field, testID = "OptionList" }: OptionListProps) {
  const entries = useEntryKeys(options.length);
  const [touched, setTouched] = useState(false);
  const [focusIndex, setFocusIndex] = useState<number | null>(null);
  const drawField = field ?? ((props: OptionFieldProps) => plainOptionField({ ...props, testID }));

  const move = (from: number, to: number) => {
    if (to < 0 || to >= options.length || to === from) return;
    entries.move(from, to);
    onChange(movedList(options, from, to), { kind: "move", from, to });
  };
  const remove = (index: number) => {
    entries.remove(index);
    onChange(options.filter((_, position) => position !== index), { kind: "delete", index });
  };
  const edit = (index: number, text: string) => onChange(options.map((option, position) => (position === index ? text : option)), { kind: "edit" });
  const add = (text: string) => {
    if (text === "") return;
    setFocusIndex(options.length);
    onChange([...options, text], { kind: "edit" });
  };

  return (
    <div className="component-form-options" data-testid={testID}>
      {options.map((option, index) => (
        <div key={entries.keys[index]} className="component-form-option" data-testid={`${testID}.Option.${index}`}>
          {options.length >= 2 ? (
            <EntryMenu label={__("Option actions")} index={index} count={options.length} onMove={(to) => move(index, to)} onDelete={() => remove(index)} testID={`${testID}.Actions`} />
          ) : (
            <span className="component-form-grip-space" />
          )}
          {marker?.(index)}
          <div className="component-form-option-field">
            {drawField({
              index,
              value: option,
              placeholder: `${__("Option")} ${index + 1}`,
              autoFocus: focusIndex === index,
              onChangeText: (text) => edit(index, text),
              onFocus: () => setTouched(true),
            })}
          </div>
          {after?.(index)}
        </div>
      ))}
      {touched ? <PlainField value="" placeholder={__("Add Option")} onChangeText={add} testID={`${testID}.Add`} /> : null}
    </div>
  );
}
