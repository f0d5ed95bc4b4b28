"use client";

// The typed rows of a Data component as a small spreadsheet: a press selects, a drag or Shift extends the range,
// typing replaces a cell, Delete clears the range, copy gives tab-separated text and a paste fills cells.
import { ArrowDown, ArrowLeft, ArrowRight, ArrowUp, Copy, Plus, Trash2 } from "lucide-react";
import { Fragment, useCallback, useEffect, useMemo, useRef, useState, type ChangeEvent, type ClipboardEvent, type KeyboardEvent, type PointerEvent as ReactPointerEvent } from "react";
import { cellText } from "@/blocks/data/tableRows";
import { getStringAsync, setStringAsync } from "@/desktop/substitutes/clipboard";
import type { DataRow } from "@/documents/form/dataSet";
import ReorderGrip, { ReorderGripMenuItem } from "@/editor/frames/ReorderGrip";
import { __ } from "@/i18n/localisation";
import {
  addColumn,
  addRow,
  CELL_HEIGHT,
  CELL_WIDTH,
  cellByDistance,
  clearRange,
  deleteColumn,
  deleteRow,
  duplicateColumn,
  duplicateRow,
  edgeScrollStep,
  gridFromData,
  HEADER_ROW,
  inRange,
  isSingleCell,
  moveColumn,
  moveRow,
  normalizeRange,
  pastedLines,
  pasteLines,
  projectedRows,
  rangeText,
  renameColumn,
  sameRange,
  singleCell,
  wholeColumn,
  wholeRow,
  type Cell,
  type CellRange,
  type Grid,
} from "./grid";

const MOUSE_DRAG_DISTANCE = 4;
const TOUCH_REST_MS = 300;
const TOUCH_SLOP = 8;
const SCROLL_TICK_MS = 16;

const sameCell = (a: Cell | null, b: Cell | null): boolean => !!a && !!b && a.row === b.row && a.column === b.column;

const cellKey = ({ row, column }: Cell) => `${row}.${column}`;

/** The grid cell under a point, if any. */
function cellAt(root: HTMLElement | null, x: number, y: number): Cell | null {
  const element = document.elementFromPoint(x, y)?.closest<HTMLElement>("[data-grid-cell]");
  if (!element || !root?.contains(element)) return null;
  const [row, column] = (element.dataset.gridCell ?? "").split(".").map(Number);
  return Number.isInteger(row) && Number.isInteger(column) ? { row, column } : null;
}

/** The element that scrolls the page around the grid: the nearest scrolling ancestor, else the document. */
function scrollerOf(element: HTMLElement | null): Element | null {
  for (let node = element?.parentElement ?? null; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if ((overflowY === "auto" || overflowY === "scroll") && node.scrollHeight > node.clientHeight) return node;
  }
  return document.scrollingElement;
}

const hasTextSelection = (target: EventTarget) => target instanceof HTMLInputElement && target.selectionStart !== target.selectionEnd;

/** What was typed into a field: the input event's text, else the field's whole value. */
const typedText = (event: ChangeEvent<HTMLInputElement>) => (event.nativeEvent as InputEvent).data ?? event.target.value;

const breaksCells = (text: string) => /[\t\r\n]/.test(text);

interface DataGridEditorProps {
  data: unknown;
  onChange: (rows: DataRow[]) => void;
}

export function DataGridEditor({ data, onChange }: DataGridEditorProps) {
  const grid = useMemo(() => gridFromData(data), [data]);
  const [selection, setSelection] = useState<CellRange | null>(null);
  const [current, setCurrent] = useState<Cell | null>(null);
  const [editing, setEditing] = useState<Cell | null>(null);
  const [headerDraft, setHeaderDraft] = useState<{ column: number; text: string } | null>(null);
  const root = useRef<HTMLDivElement>(null);
  const gridRef = useRef(grid);
  gridRef.current = grid;
  const stopDrag = useRef<(() => void) | null>(null);
  useEffect(() => () => stopDrag.current?.(), []);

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
      if (!editingCurrent || !hasTextSelection(event.target)) void setStringAsync(rangeText(grid, shownSelection)).catch(() => undefined);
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
  };

  const onPaste = (event: ClipboardEvent<HTMLDivElement>) => {
    if (!shownCurrent) return;
    event.preventDefault();
    paste(event.clipboardData.getData("text/plain"));
  };

  /** A press's drag extends the range from its cell; on touch only once the finger has rested. */
  const beginDrag = (event: ReactPointerEvent, from: Cell) => {
    stopDrag.current?.();
    const startX = event.clientX;
    const startY = event.clientY;
    const touch = event.pointerType === "touch";
    let ready = !touch;
    let dragging = false;
    let pointerY = startY;
    let ticker: ReturnType<typeof setInterval> | undefined;
    const rest = touch ? setTimeout(() => (ready = true), TOUCH_REST_MS) : undefined;
    const scroller = scrollerOf(root.current);

    const move = (moveEvent: PointerEvent) => {
      const distance = Math.hypot(moveEvent.clientX - startX, moveEvent.clientY - startY);
      if (!dragging) {
        if (!ready) return distance > TOUCH_SLOP ? stop() : undefined;
        if (distance <= MOUSE_DRAG_DISTANCE) return;
        dragging = true;
        ticker = setInterval(() => {
          const step = edgeScrollStep(pointerY, window.innerHeight);
          if (step !== 0) scroller?.scrollBy(0, step);
        }, SCROLL_TICK_MS);
      }
      pointerY = moveEvent.clientY;
      const reached = cellAt(root.current, moveEvent.clientX, moveEvent.clientY) ?? cellByDistance(gridRef.current, from, moveEvent.clientX - startX, moveEvent.clientY - startY);
      setSelection(normalizeRange(from, reached));
    };
    // While a range is being dragged the page does not scroll under the finger or the wheel.
    const holdPage = (holdEvent: Event) => {
      if (dragging || (touch && ready)) holdEvent.preventDefault();
    };
    const stop = () => {
      clearTimeout(rest);
      clearInterval(ticker);
      document.removeEventListener("pointermove", move);
      document.removeEventListener("pointerup", stop);
      document.removeEventListener("pointercancel", stop);
      document.removeEventListener("touchmove", holdPage);
      document.removeEventListener("wheel", holdPage);
      stopDrag.current = null;
    };
    document.addEventListener("pointermove", move);
    document.addEventListener("pointerup", stop);
    document.addEventListener("pointercancel", stop);
    document.addEventListener("touchmove", holdPage, { passive: false });
    document.addEventListener("wheel", holdPage, { passive: false });
    stopDrag.current = stop;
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

  const cellClass = (cell: Cell) =>
    [
      "data-grid-cell",
      cell.row === HEADER_ROW ? "data-grid-header" : "",
      shownSelection && inRange(shownSelection, cell) ? "data-grid-cell-selected" : "",
      sameCell(shownCurrent, cell) ? "data-grid-cell-current" : "",
      sameCell(editing, cell) ? "data-grid-cell-editing" : "",
    ]
      .filter(Boolean)
      .join(" ");

  const field = (cell: Cell, value: string, label: string, testID: string) => (
    <input
      key={cellKey(cell)}
      type="text"
      className={cellClass(cell)}
      value={value}
      aria-label={label}
      data-grid-cell={cellKey(cell)}
      data-testid={testID}
      onPointerDown={(event) => onCellPointerDown(event, cell)}
      onChange={(event) => onFieldChange(event, cell)}
      onBlur={() => onFieldBlur(cell)}
    />
  );

  /** The whole row or column is selected by a first press on its grip; the next press opens the menu. */
  const opensOn = (range: CellRange, cell: Cell) => () => {
    if (sameRange(shownSelection, range)) return true;
    setSelection(range);
    setCurrent(cell);
    setEditing(null);
    return false;
  };

  const rowAction = (next: Grid, row: number) => {
    write(next);
    const column = Math.min(shownCurrent?.column ?? 0, next.columns.length - 1);
    select(wholeRow(next, row), { row, column });
  };

  const columnAction = (next: Grid, column: number) => {
    write(next);
    const row = Math.min(shownCurrent?.row ?? HEADER_ROW, next.rows.length - 1);
    select(wholeColumn(next, column), { row, column });
  };

  const rowMenu = (row: number) => {
    const count = grid.rows.length;
    const moveTo = (to: number) => rowAction(moveRow(grid, row, to), to);
    const testID = "DataGridEditor.RowActions";
    return (
      <ReorderGrip
        ariaLabel={__("Row actions")}
        label={__("Row actions")}
        testID={`${testID}.Trigger.${row}`}
        getDragStepDistance={() => CELL_HEIGHT}
        onOpenAttempt={opensOn(wholeRow(grid, row), { row, column: shownCurrent?.column ?? 0 })}
        onDragCommit={(steps) => {
          const to = Math.min(count - 1, Math.max(0, row + steps));
          if (to !== row) moveTo(to);
        }}
      >
        <ReorderGripMenuItem title={__("Move up")} icon={<ArrowUp size={14} />} disabled={row === 0} onPress={() => moveTo(row - 1)} testID={`${testID}.MoveUp.${row}`} />
        <ReorderGripMenuItem title={__("Move down")} icon={<ArrowDown size={14} />} disabled={row === count - 1} onPress={() => moveTo(row + 1)} testID={`${testID}.MoveDown.${row}`} />
        <ReorderGripMenuItem title={__("Add row above")} icon={<Plus size={14} />} onPress={() => rowAction(addRow(grid, row), row)} testID={`${testID}.AddAbove.${row}`} />
        <ReorderGripMenuItem title={__("Add row below")} icon={<Plus size={14} />} onPress={() => rowAction(addRow(grid, row + 1), row + 1)} testID={`${testID}.AddBelow.${row}`} />
        <ReorderGripMenuItem title={__("Duplicate row")} icon={<Copy size={14} />} onPress={() => rowAction(duplicateRow(grid, row), row + 1)} testID={`${testID}.Duplicate.${row}`} />
        <ReorderGripMenuItem title={__("Delete row")} icon={<Trash2 size={14} />} destructive disabled={count <= 1} onPress={() => rowAction(deleteRow(grid, row), Math.min(row, count - 2))} testID={`${testID}.Delete.${row}`} />
      </ReorderGrip>
    );
  };

  const columnMenu = (column: number) => {
    const count = grid.columns.length;
    const moveTo = (to: number) => columnAction(moveColumn(grid, column, to), to);
    const testID = "DataGridEditor.ColumnActions";
    return (
      <ReorderGrip
        ariaLabel={__("Column actions")}
        label={__("Column actions")}
        axis="x"
        testID={`${testID}.Trigger.${column}`}
        getDragStepDistance={() => CELL_WIDTH}
        onOpenAttempt={opensOn(wholeColumn(grid, column), { row: shownCurrent?.row ?? HEADER_ROW, column })}
        onDragCommit={(steps) => {
          const to = Math.min(count - 1, Math.max(0, column + steps));
          if (to !== column) moveTo(to);
        }}
      >
        <ReorderGripMenuItem title={__("Move left")} icon={<ArrowLeft size={14} />} disabled={column === 0} onPress={() => moveTo(column - 1)} testID={`${testID}.MoveLeft.${column}`} />
        <ReorderGripMenuItem title={__("Move right")} icon={<ArrowRight size={14} />} disabled={column === count - 1} onPress={() => moveTo(column + 1)} testID={`${testID}.MoveRight.${column}`} />
        <ReorderGripMenuItem title={__("Add column before")} icon={<Plus size={14} />} onPress={() => columnAction(addColumn(grid, column), column)} testID={`${testID}.AddBefore.${column}`} />
        <ReorderGripMenuItem title={__("Add column after")} icon={<Plus size={14} />} onPress={() => columnAction(addColumn(grid, column + 1), column + 1)} testID={`${testID}.AddAfter.${column}`} />
        <ReorderGripMenuItem title={__("Duplicate column")} icon={<Copy size={14} />} onPress={() => columnAction(duplicateColumn(grid, column), column + 1)} testID={`${testID}.Duplicate.${column}`} />
        <ReorderGripMenuItem title={__("Delete column")} icon={<Trash2 size={14} />} destructive disabled={count <= 1} onPress={() => columnAction(deleteColumn(grid, column), Math.min(column, count - 2))} testID={`${testID}.Delete.${column}`} />
      </ReorderGrip>
    );
  };

  return (
    // Keys, copy and paste of the focused cell arrive here from the cells.
    <div ref={root} className="data-grid-scroll" data-testid="DataGridEditor" role="presentation" onKeyDown={onKeyDown} onCopy={onCopy} onPaste={onPaste}>
      <div className="data-grid" style={{ gridTemplateColumns: `32px repeat(${grid.columns.length}, ${CELL_WIDTH}px)`, gridAutoRows: `${CELL_HEIGHT}px` }}>
        <span className="data-grid-grip" />
        {grid.columns.map((_name, column) => (
          <span key={column} className="data-grid-grip data-grid-column-grip">
            {shownCurrent?.column === column ? columnMenu(column) : null}
          </span>
        ))}
        <span className="data-grid-grip" />
        {grid.columns.map((name, column) => {
          const cell = { row: HEADER_ROW, column };
          return field(cell, headerDraft?.column === column ? headerDraft.text : name, __("Column name"), `DataGridEditor.Input.Column.${column}`);
        })}
        {grid.rows.map((row, index) => (
          <Fragment key={index}>
            <span className="data-grid-grip">{shownCurrent?.row === index ? rowMenu(index) : null}</span>
            {grid.columns.map((name, column) => field({ row: index, column }, cellText(row[name]), `${name} ${index + 1}`, `DataGridEditor.Input.Cell.${index}.${column}`))}
          </Fragment>
        ))}
      </div>
    </div>
  );
}
