"use client";

// The grips beside a row and above a column: a drag moves the row or column, a press opens its actions.
import { ArrowDown, ArrowLeft, ArrowRight, ArrowUp, Copy, Plus, Trash2 } from "lucide-react";
import ReorderGrip, { ReorderGripMenuItem } from "@/editor/frames/ReorderGrip";
import { __ } from "@/i18n/localisation";
import { addColumn, addRow, CELL_HEIGHT, CELL_WIDTH, deleteColumn, deleteRow, duplicateColumn, duplicateRow, moveColumn, moveRow, type Grid } from "./grid";

interface GridMenuProps {
  grid: Grid;
  /** The row's or column's index. */
  index: number;
  /** Whether a press opens the menu (the first press only selects the row or column). */
  onOpenAttempt: () => boolean;
  /** Writes the changed grid and selects the row or column now at `at`. */
  onAction: (next: Grid, at: number) => void;
}

const clamped = (index: number, count: number) => Math.min(count - 1, Math.max(0, index));

export function RowMenu({ grid, index: row, onOpenAttempt, onAction }: GridMenuProps) {
  const count = grid.rows.length;
  const moveTo = (to: number) => onAction(moveRow(grid, row, to), to);
  const testID = "DataGridEditor.RowActions";
  return (
    <ReorderGrip
      ariaLabel={__("Row actions")}
      label={__("Row actions")}
      testID={`${testID}.Trigger.${row}`}
      getDragStepDistance={() => CELL_HEIGHT}
      onOpenAttempt={onOpenAttempt}
      onDragCommit={(steps) => {
        const to = clamped(row + steps, count);
        if (to !== row) moveTo(to);
      }}
    >
      <ReorderGripMenuItem title={__("Move up")} icon={<ArrowUp size={14} />} disabled={row === 0} onPress={() => moveTo(row - 1)} testID={`${testID}.MoveUp.${row}`} />
      <ReorderGripMenuItem title={__("Move down")} icon={<ArrowDown size={14} />} disabled={row === count - 1} onPress={() => moveTo(row + 1)} testID={`${testID}.MoveDown.${row}`} />
      <ReorderGripMenuItem title={__("Add row above")} icon={<Plus size={14} />} onPress={() => onAction(addRow(grid, row), row)} testID={`${testID}.AddAbove.${row}`} />
      <ReorderGripMenuItem title={__("Add row below")} icon={<Plus size={14} />} onPress={() => onAction(addRow(grid, row + 1), row + 1)} testID={`${testID}.AddBelow.${row}`} />
      <ReorderGripMenuItem title={__("Duplicate row")} icon={<Copy size={14} />} onPress={() => onAction(duplicateRow(grid, row), row + 1)} testID={`${testID}.Duplicate.${row}`} />
      <ReorderGripMenuItem title={__("Delete row")} icon={<Trash2 size={14} />} destructive disabled={count <= 1} onPress={() => onAction(deleteRow(grid, row), Math.min(row, count - 2))} testID={`${testID}.Delete.${row}`} />
    </ReorderGrip>
  );
}

export function ColumnMenu({ grid, index: column, onOpenAttempt, onAction }: GridMenuProps) {
  const count = grid.columns.length;
  const moveTo = (to: number) => onAction(moveColumn(grid, column, to), to);
  const testID = "DataGridEditor.ColumnActions";
  return (
    <ReorderGrip
      ariaLabel={__("Column actions")}
      label={__("Column actions")}
      axis="x"
      testID={`${testID}.Trigger.${column}`}
      getDragStepDistance={() => CELL_WIDTH}
      onOpenAttempt={onOpenAttempt}
      onDragCommit={(steps) => {
        const to = clamped(column + steps, count);
        if (to !== column) moveTo(to);
      }}
    >
      <ReorderGripMenuItem title={__("Move left")} icon={<ArrowLeft size={14} />} disabled={column === 0} onPress={() => moveTo(column - 1)} testID={`${testID}.MoveLeft.${column}`} />
      <ReorderGripMenuItem title={__("Move right")} icon={<ArrowRight size={14} />} disabled={column === count - 1} onPress={() => moveTo(column + 1)} testID={`${testID}.MoveRight.${column}`} />
      <ReorderGripMenuItem title={__("Add column before")} icon={<Plus size={14} />} onPress={() => onAction(addColumn(grid, column), column)} testID={`${testID}.AddBefore.${column}`} />
      <ReorderGripMenuItem title={__("Add column after")} icon={<Plus size={14} />} onPress={() => onAction(addColumn(grid, column + 1), column + 1)} testID={`${testID}.AddAfter.${column}`} />
      <ReorderGripMenuItem title={__("Duplicate column")} icon={<Copy size={14} />} onPress={() => onAction(duplicateColumn(grid, column), column + 1)} testID={`${testID}.Duplicate.${column}`} />
      <ReorderGripMenuItem title={__("Delete column")} icon={<Trash2 size={14} />} destructive disabled={count <= 1} onPress={() => onAction(deleteColumn(grid, column), Math.min(column, count - 2))} testID={`${testID}.Delete.${column}`} />
    </ReorderGrip>
  );
}
