"use client";

// A board's name, columns and initial cards over a preview laid out like the board, and who may manage its cards.
import { ChevronLeft, ChevronRight, Pencil, Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { ulid } from "ulid";
import { BoardCardEditor, type CardDraft, type CardFields } from "@/blocks/board/BoardCardEditor";
import { defaultColumns, removeBoardColumn, validateBoard, type BoardColumn } from "@/blocks/board/boardModel";
import { __ } from "@/i18n/localisation";
import { ChoiceField, IconButton, PlainField, type ComponentFormProps } from "./FormPieces";
import { movedList, textOf } from "./formValues";

interface InitialCard {
  id: string;
  title: string;
  description: string;
  columnId: string;
}

const MAX_COLUMNS = 50;
const COLUMN_TITLE_MAX = 200;

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/** The columns as written, the board's default columns when there are none. */
function columnsOf(value: unknown): BoardColumn[] {
  if (!Array.isArray(value)) return defaultColumns();
  return value.filter(isRecord).map((column) => ({ id: textOf(column.id), title: textOf(column.title) }));
}

const cardsOf = (value: unknown): InitialCard[] =>
  (Array.isArray(value) ? value : []).filter(isRecord).map((card) => ({ id: textOf(card.id), title: textOf(card.title), description: textOf(card.description), columnId: textOf(card.columnId) }));

const contributionChoices = () => [
  { value: "author", label: __("Author only") },
  { value: "collaborators", label: __("Collaborators") },
  { value: "all", label: __("All logged-in users") },
];


export default function BoardForm(props: ComponentFormProps) {
  const columns = columnsOf(props.columns);
  const cards = cardsOf(props.items);
  const [draft, setDraft] = useState<CardDraft | null>(null);
  const problem = validateBoard({ columns, items: cards, contributions: props.contributions }).error;
  const writeColumns = (next: BoardColumn[]) => props.onChange({ columns: next });

  const saveCard = async (fields: CardFields): Promise<string | null> => {
    const id = draft?.id ?? ulid();
    const card = { id, ...fields };
    const known = cards.some((entry) => entry.id === id);
    props.onChange({ items: known ? cards.map((entry) => (entry.id === id ? card : entry)) : [...cards, card] });
    setDraft(null);
    return null;
  };

  return (
    <div className="component-form" data-testid="BoardForm">
      <PlainField label={__("Board name")} value={textOf(props.label)} onChangeText={(label) => props.onChange({ label })} testID="BoardForm.Input.Label" />
      <div className="component-form-note">{__("Initial cards join the live board when you save. Live changes are preserved unless you edit the same card here.")}</div>
      <div className={draft ? "component-form-board component-form-board-covered" : "component-form-board"}>
        {columns.map((column, index) => {
          const inColumn = cards.filter((card) => card.columnId === column.id);
          return (
            <div key={`${column.id}.${index}`} className="component-form-card component-form-board-column" data-testid={`BoardForm.Column.${index}`}>
              <div className="component-form-card-header">
                <input
                  className="component-form-input"
                  value={column.title}
                  maxLength={COLUMN_TITLE_MAX}
                  aria-label={__("Column name")}
                  placeholder={__("Column name")}
                  data-testid={`BoardForm.Column.${index}.Title`}
                  onChange={(event) => writeColumns(columns.map((entry, position) => (position === index ? { ...entry, title: event.target.value } : entry)))}
                />
                <span className="component-form-count">{inColumn.length}</span>
              </div>
              <div className="component-form-card-header">
                <IconButton label={__("Move column left")} icon={<ChevronLeft size={14} />} disabled={index === 0} onPress={() => writeColumns(movedList(columns, index, index - 1))} testID={`BoardForm.Column.${index}.MoveLeft`} />
                <IconButton label={__("Move column right")} icon={<ChevronRight size={14} />} disabled={index === columns.length - 1} onPress={() => writeColumns(movedList(columns, index, index + 1))} testID={`BoardForm.Column.${index}.MoveRight`} />
                <IconButton
                  label={__("Remove column")}
                  icon={<Trash2 size={14} />}
                  disabled={columns.length === 1}
                  onPress={() => {
                    const removed = removeBoardColumn(columns, cards, index);
                    if (removed) props.onChange({ columns: removed.columns, items: removed.cards });
                  }}
                  testID={`BoardForm.Column.${index}.Remove`}
                />
              </div>
              {inColumn.length > 0 ? <div className="component-form-note">{__("Removing this column moves its cards to the first column.")}</div> : null}
              {inColumn.map((card) => (
                <div key={card.id} className="component-form-initial-card" data-testid={`BoardForm.Card.${card.id}`}>
                  <div className="component-form-card-title">{card.title}</div>
                  {card.description ? <div className="component-form-note">{card.description}</div> : null}
                  <div className="component-form-card-header">
                    <IconButton label={__("Edit")} icon={<Pencil size={14} />} onPress={() => setDraft(card)} testID={`BoardForm.Card.${card.id}.Edit`} />
                    <IconButton label={__("Delete initial card")} icon={<Trash2 size={14} />} onPress={() => props.onChange({ items: cards.filter((entry) => entry.id !== card.id) })} testID={`BoardForm.Card.${card.id}.Delete`} />
                  </div>
                </div>
              ))}
              <button type="button" className="component-form-add" onClick={() => setDraft({ id: null, title: "", description: "", columnId: column.id })} data-testid={`BoardForm.Column.${index}.AddCard`}>
                <Plus size={12} /> {__("Add initial card")}
              </button>
            </div>
          );
        })}
      </div>
      <button type="button" className="component-form-add" disabled={columns.length >= MAX_COLUMNS} onClick={() => writeColumns([...columns, { id: ulid(), title: __("New column") }])} data-testid="BoardForm.AddColumn">
        <Plus size={12} /> {__("Add column")}
      </button>
      {problem ? (
        <div className="component-form-error" role="alert" data-testid="BoardForm.Error">
          {problem}
        </div>
      ) : null}
      <ChoiceField label={__("Who can manage cards")} value={textOf(props.contributions) || "author"} choices={contributionChoices()} onChoose={(contributions) => props.onChange({ contributions })} testID="BoardForm.Select.Contributions" />
      <div className="component-form-note">{__("Everyone with document access can read the board.")}</div>
      <BoardCardEditor draft={draft} columns={columns} saving={false} onClose={() => setDraft(null)} onSave={saveCard} />
    </div>
  );
}
