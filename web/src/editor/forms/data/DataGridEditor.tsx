"use client";

// The typed rows of a Data component as a small spreadsheet: a header row of column names over the rows' cells,
// with a grip beside the current row and above the current column.
import { Fragment } from "react";
import { cellText } from "@/blocks/data/tableRows";
import type { DataRow } from "@/documents/form/dataSet";
import { __ } from "@/i18n/localisation";
import { ColumnMenu, RowMenu } from "./GridMenus";
import { CELL_HEIGHT, CELL_WIDTH, cellKey, HEADER_ROW, type Cell } from "./grid";
import { useGridEditing } from "./useGridEditing";

interface DataGridEditorProps {
  data: unknown;
  onChange: (rows: DataRow[]) => void;
}

export function DataGridEditor({ data, onChange }: DataGridEditorProps) {
  const editor = useGridEditing(data, onChange);
  const { grid, current } = editor;

  const field = (cell: Cell, value: string, label: string, testID: string) => {
    const state = editor.cellState(cell);
    const className = ["data-grid-cell", cell.row === HEADER_ROW && "data-grid-header", state.selected && "data-grid-cell-selected", state.current && "data-grid-cell-current", state.editing && "data-grid-cell-editing"]
      .filter(Boolean)
      .join(" ");
    return (
      <input
        key={cellKey(cell)}
        type="text"
        className={className}
        value={value}
        aria-label={label}
        data-grid-cell={cellKey(cell)}
        data-testid={testID}
        onPointerDown={(event) => editor.field.onPointerDown(event, cell)}
        onChange={(event) => editor.field.onChange(event, cell)}
        onBlur={() => editor.field.onBlur(cell)}
      />
    );
  };

  return (
    // Keys, copy and paste of the focused cell arrive here from the cells.
    <div ref={editor.root} className="data-grid-scroll" data-testid="DataGridEditor" role="presentation" {...editor.container}>
      <div className="data-grid" style={{ gridTemplateColumns: `32px repeat(${grid.columns.length}, ${CELL_WIDTH}px)`, gridAutoRows: `${CELL_HEIGHT}px` }}>
        <span className="data-grid-grip" />
        {grid.columns.map((_name, column) => (
          <span key={column} className="data-grid-grip data-grid-column-grip">
            {current?.column === column ? <ColumnMenu grid={grid} index={column} onOpenAttempt={editor.column.opensOn(column)} onAction={editor.column.action} /> : null}
          </span>
        ))}
        <span className="data-grid-grip" />
        {grid.columns.map((_name, column) => field({ row: HEADER_ROW, column }, editor.headerText(column), __("Column name"), `DataGridEditor.Input.Column.${column}`))}
        {grid.rows.map((row, index) => (
          <Fragment key={index}>
            <span className="data-grid-grip">{current?.row === index ? <RowMenu grid={grid} index={index} onOpenAttempt={editor.row.opensOn(index)} onAction={editor.row.action} /> : null}</span>
            {grid.columns.map((name, column) => field({ row: index, column }, cellText(row[name]), `${name} ${index + 1}`, `DataGridEditor.Input.Cell.${index}.${column}`))}
          </Fragment>
        ))}
      </div>
    </div>
  );
}
