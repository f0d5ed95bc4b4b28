"use client";

// What the grid's cells do with a press, a key, typed text and the clipboard: a press selects, a drag or Shift
// extends the range, typing replaces a cell, Delete clears the range, copy gives tab-separated text and a paste
// fills cells.
import { useCallback, useEffect, useMemo, useRef, useState, type ChangeEvent, type ClipboardEvent, type KeyboardEvent, type PointerEvent as ReactPointerEvent } from "react";
import { cellText } from "@/blocks/data/tableRows";
import { getStringAsync, setStringAsync } from "@/desktop/substitutes/clipboard";
import type { DataRow } from "@/documents/form/dataSet";
import { errorText } from "@/feedback/errorText";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import {
  cellKey,
  clearRange,
  gridFromData,
  HEADER_ROW,
  inRange,
  isSingleCell,
  normalizeRange,
  pastedLines,
  pasteLines,
  projectedRows,
  rangeText,
  renameColumn,
  sameCell,
  sameRange,
  singleCell,
  wholeColumn,
  wholeRow,
  type Cell,
  type CellRange,
  type Grid,
} from "./grid";
import { useRangeDrag } from "./useRangeDrag";

const hasTextSelection = (target: EventTarget) => target instanceof HTMLInputElement && target.selectionStart !== target.selectionEnd;

/** What was typed into a field: the input event's text, else the field's whole value. */
const typedText = (event: ChangeEvent<HTMLInputElement>) => (event.nativeEvent as InputEvent).data ?? event.target.value;

const breaksCells = (text: string) => /[\t\r\n]/.test(text);

export function useGridEditing(data: unknown, onChange: (rows: DataRow[]) => void) {
  const grid = useMemo(() => gridFromData(data), [data]);
  const [selection, setSelection] = useState<CellRange | null>(null);
  const [current, setCurrent] = useState<Cell | null>(null);
  const [editing, setEditing] = useState<Cell | null>(null);
  const [headerDraft, setHeaderDraft] = useState<{ column: number; text: string } | null>(null);
  const root = useRef<HTMLDivElement>(null);
  const beginDrag = useRangeDrag(root, grid, setSelection);

  const fits = (cell: Cell | null) => !!cell && cell.row < grid.rows.length && cell.column < grid.columns.length;
  const shownCurrent = fits(current) ? current : null;
  const shownSelection = selection && fits(selection.end) ? selection : null;
  const editingCurrent = sameCell(editing, shownCurrent);

  const write = useCallback((next: Grid) => onChange(projectedRows(next)), [onChange]);

  useEffect(() => {
    if (!current) return;
    const input = root.current?.querySelector<HTMLInputElement>(`[data-grid-cell="${cellKey(current)}"]`);
    if (input && document.activeElement !== input) input.focus();
  }, [current]);

  const select = (range: CellRange, cell: Cell) => {
    setSelection(range);
    setCurrent(cell);
    setEditing(null);
  };

  const setCellValue = (cell: Cell, value: string) => {
    const column = grid.columns[cell.column];
    write({ ...grid, rows: grid.rows.map((row, index) => (index === cell.row ? { ...row, [column]: value } : row)) });
  };

  const applyHeader = () => {
    if (headerDraft) write(renameColumn(grid, headerDraft.column, headerDraft.text));
    setHeaderDraft(null);
  };

  const paste = (text: string) => {
    if (!shownCurrent) return;
    if (editingCurrent) {
      if (shownCurrent.row === HEADER_ROW) {
        const shown = headerDraft?.column === shownCurrent.column ? headerDraft.text : grid.columns[shownCurrent.column];
        if (shown !== "") return setHeaderDraft({ column: shownCurrent.column, text: shown + text });
      } else {
        const shown = cellText(grid.rows[shownCurrent.row][grid.columns[shownCurrent.column]]);
        if (shown !== "") return setCellValue(shownCurrent, shown + text);
      }
    }
    const pasted = pasteLines(grid, shownCurrent, pastedLines(text));
    if (!pasted) return;
    write(pasted.grid);
    setHeaderDraft(null);
    select(pasted.range, shownCurrent);
  };

  // Ctrl+C writes the range to the system clipboard; when the field holds a selection, the copy event the same key
  // raises carries it too. The range is lost only when the write fails and that event did not carry it.
  const copiedByEvent = useRef(false);
  const copyRange = (text: string) => {
    copiedByEvent.current = false;
    const refused = (error: unknown) =>
      // The key's copy event follows in the same task as the key; a refusal may come before it.
      setTimeout(() => {
        if (!copiedByEvent.current) Toast.show(errorText(error, __("The cells could not be copied.")), { type: "error" });
      });
    void setStringAsync(text).then((written) => {
      if (!written) refused(null);
    }, refused);
  };

  /** Typed text that breaks into cells is pasted from the clipboard, or as typed when the clipboard says nothing. */
  const pasteTyped = (typed: string) => {
    void getStringAsync().then((text) => paste(text || typed));
  };

  const startTyping = (cell: Cell, text: string) => {
    setSelection(singleCell(cell));
    setEditing(cell);
    if (cell.row === HEADER_ROW) setHeaderDraft({ column: cell.column, text });
    else setCellValue(cell, text);
  };

  const onFieldChange = (event: ChangeEvent<HTMLInputElement>, cell: Cell) => {
    const typed = typedText(event);
    if (breaksCells(typed)) return pasteTyped(typed);
    if (!sameCell(editing, cell)) return startTyping(cell, typed);
    if (cell.row === HEADER_ROW) setHeaderDraft({ column: cell.column, text: event.target.value });
    else setCellValue(cell, event.target.value);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!shownCurrent || !shownSelection || !(event.target instanceof HTMLInputElement)) return;
    const modifier = event.ctrlKey || event.metaKey;
    if ((event.key === "Delete" || event.key === "Backspace") && (!isSingleCell(shownSelection) || !editingCurrent)) {
      event.preventDefault();
      setHeaderDraft(null);
      write(clearRange(grid, shownSelection));
    } else if (modifier && event.key.toLowerCase() === "c") {
      if (!editingCurrent || !hasTextSelection(event.target)) copyRange(rangeText(grid, shownSelection));
    } else if (event.key === "Enter" && shownCurrent.row === HEADER_ROW && editingCurrent) {
      event.preventDefault();
      applyHeader();
      setEditing(null);
    } else if (!editingCurrent && !modifier && !event.altKey && event.key.length === 1) {
      event.preventDefault();
      startTyping(shownCurrent, event.key);
    }
  };

  const onCopy = (event: ClipboardEvent<HTMLDivElement>) => {
    if (!shownSelection || (editingCurrent && hasTextSelection(event.target))) return;
    event.preventDefault();
    event.clipboardData.setData("text/plain", rangeText(grid, shownSelection));
    copiedByEvent.current = true;
  };

  const onPaste = (event: ClipboardEvent<HTMLDivElement>) => {
    if (!shownCurrent) return;
    event.preventDefault();
    paste(event.clipboardData.getData("text/plain"));
  };

  const onCellPointerDown = (event: ReactPointerEvent<HTMLInputElement>, cell: Cell) => {
    if (event.button !== 0 || sameCell(editing, cell)) return;
    event.preventDefault();
    const input = event.currentTarget;
    input.focus();
    if (event.shiftKey && shownCurrent) {
      setSelection(normalizeRange(shownCurrent, cell));
      setEditing(null);
      return;
    }
    if (shownSelection && isSingleCell(shownSelection) && sameCell(shownSelection.start, cell)) {
      setCurrent(cell);
      setEditing(cell);
      input.setSelectionRange(input.value.length, input.value.length);
      return;
    }
    select(singleCell(cell), cell);
    beginDrag(event, cell);
  };

  const onFieldBlur = (cell: Cell) => {
    if (cell.row === HEADER_ROW) applyHeader();
    setEditing((edited) => (sameCell(edited, cell) ? null : edited));
  };

  /** The whole row or column is selected by a first press on its grip; the next press opens the menu. */
  const opensOn = (range: CellRange, cell: Cell) => () => {
    if (sameRange(shownSelection, range)) return true;
    select(range, cell);
    return false;
  };

  const row = {
    opensOn: (index: number) => opensOn(wholeRow(grid, index), { row: index, column: shownCurrent?.column ?? 0 }),
    action: (next: Grid, index: number) => {
      write(next);
      select(wholeRow(next, index), { row: index, column: Math.min(shownCurrent?.column ?? 0, next.columns.length - 1) });
    },
  };
  const column = {
    opensOn: (index: number) => opensOn(wholeColumn(grid, index), { row: shownCurrent?.row ?? HEADER_ROW, column: index }),
    action: (next: Grid, index: number) => {
      write(next);
      select(wholeColumn(next, index), { row: Math.min(shownCurrent?.row ?? HEADER_ROW, next.rows.length - 1), column: index });
    },
  };

  const cellState = (cell: Cell) => ({
    selected: !!shownSelection && inRange(shownSelection, cell),
    current: sameCell(shownCurrent, cell),
    editing: sameCell(editing, cell),
  });

  return {
    grid,
    root,
    current: shownCurrent,
    headerText: (index: number) => (headerDraft?.column === index ? headerDraft.text : grid.columns[index]),
    cellState,
    container: { onKeyDown, onCopy, onPaste },
    field: { onPointerDown: onCellPointerDown, onChange: onFieldChange, onBlur: onFieldBlur },
    row,
    column,
  };
}
