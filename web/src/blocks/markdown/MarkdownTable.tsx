"use client";

import { Children, isValidElement, useMemo, type ReactElement, type ReactNode } from "react";
import { XStack, YStack } from "tamagui";
import { useBlockState } from "@/documents/progress/DocumentProgress";
import { useOptionalResolvedMdxReferenceId } from "@/documents/runtime/referenceHooks";
import { declareMarkdownType } from "./blockContent";
import { BlockFrame } from "./BlockFrame";
import { HorizontalScroll } from "./HorizontalScroll";
import { pressOnEnterOrSpace } from "@/ui/keyboardPress";
import { CELL_JUSTIFICATION, isDefaultStyle, plainElementStyle, TABLE_CELL_WIDTH, textAlignment, useMarkdownElementStyle, type TextAlignment } from "./markdownStyles";
import { plainText } from "./plainText";
import { nextSortState, readTableSortState, sortedRowOrder, type TableSortState } from "./tableSort";
import { LaidOutText, textRunsOf, withoutLayoutWhiteSpace } from "./textStyle";

interface CellProps {
  align?: string;
  style?: { textAlign?: string };
  children?: ReactNode;
}

type Cell = ReactElement<CellProps>;

const elementsOf = (children: ReactNode) => Children.toArray(children).filter(isValidElement) as ReactElement<{ children?: ReactNode }>[];

function markdownTypeOf(element: ReactElement): string | undefined {
  const type = element.type as { markdownType?: string } | string;
  return typeof type === "string" ? type : type.markdownType;
}

/** The header row and the body rows of a rendered table, each row a list of cells. */
function tableRows(children: ReactNode): { header: Cell[]; body: Cell[][] } {
  let header: Cell[] = [];
  const body: Cell[][] = [];
  for (const section of elementsOf(children)) {
    const rows = markdownTypeOf(section) === "tr" ? [section] : elementsOf(section.props.children);
    for (const row of rows) {
      const cells = elementsOf(row.props.children) as Cell[];
      if (markdownTypeOf(section) === "thead" && header.length === 0) header = cells;
      else body.push(cells);
    }
  }
  return { header, body };
}

function cellAlignment(cell: Cell): TextAlignment | undefined {
  return textAlignment(cell.props.align ?? cell.props.style?.textAlign);
}

function sortIndicator(state: TableSortState, column: number): { mark: string; opacity: number } {
  if (state.sortColumn !== column || state.sortDirection === null) return { mark: "⇅", opacity: 0.3 };
  return { mark: state.sortDirection === "ascending" ? "↑" : "↓", opacity: 1 };
}

function CellFrame({ header, align, children }: { header?: boolean; align?: TextAlignment; children: ReactNode }) {
  const override = useMarkdownElementStyle(header ? "th" : "td");
  const items = withoutLayoutWhiteSpace(children);
  const text = header ? (
    <LaidOutText layout="tableHeader" align={align}>
      {items}
    </LaidOutText>
  ) : (
    <LaidOutText align={align}>{textRunsOf(items)}</LaidOutText>
  );
  if (isDefaultStyle(override)) {
    return (
      <div className={`is_View markdown-table-cell${align ? ` markdown-justify-${align}` : ""}`}>
        {plainElementStyle}
        {text}
      </div>
    );
  }
  return (
    <XStack flexGrow={1} flexBasis={TABLE_CELL_WIDTH} minWidth={TABLE_CELL_WIDTH} padding="$2" alignItems="center" justifyContent={align ? CELL_JUSTIFICATION[align] : undefined} {...override}>
      {text}
    </XStack>
  );
}

export function MarkdownTable({ id, children }: { id?: string; children?: ReactNode }) {
  const override = useMarkdownElementStyle("table");
  const { header, body } = useMemo(() => tableRows(children), [children]);
  const headerTexts = header.map((cell) => plainText(cell.props.children).trim());
  const stateKey = useOptionalResolvedMdxReferenceId("Table", { id, name: headerTexts.join("|") });
  const [saved, saveState] = useBlockState(stateKey);
  const sort = readTableSortState(saved);
  const cellTexts = useMemo(() => body.map((row) => row.map((cell) => plainText(cell.props.children).trim())), [body]);
  // eslint-disable-next-line react-hooks/exhaustive-deps -- `sort` is read anew each render; its two fields are what the order follows.
  const order = useMemo(() => sortedRowOrder(cellTexts, sort), [cellTexts, sort.sortColumn, sort.sortDirection]);
  const columns = Math.max(header.length, ...body.map((row) => row.length), 1);

  const content = (
    <HorizontalScroll fill>
      <div className="is_View markdown-table-content" style={{ minWidth: TABLE_CELL_WIDTH * columns }}>
        {header.length > 0 ? (
          <div className="is_View markdown-table-header-row">
            {header.map((cell, column) => {
              const indicator = sortIndicator(sort, column);
              return (
                <div
                  key={column}
                  data-testid={`MarkdownTable.Header.${column}`}
                  className="is_View markdown-table-header-cell"
                  role="button"
                  onClick={() => saveState({ ...nextSortState(sort, column) })}
                  tabIndex={0}
                  onKeyDown={pressOnEnterOrSpace(() => saveState({ ...nextSortState(sort, column) }))}
                >
                  <CellFrame header align={cellAlignment(cell)}>
                    {cell.props.children}
                    <span className="is_Text markdown-text" style={{ opacity: indicator.opacity }}>{` ${indicator.mark}`}</span>
                  </CellFrame>
                </div>
              );
            })}
          </div>
        ) : null}
        {order.map((rowIndex) => (
          <div key={rowIndex} data-testid="MarkdownTable.Row" className="is_View markdown-table-row">
            {body[rowIndex].map((cell, column) => (
              <CellFrame key={column} align={cellAlignment(cell)}>
                {cell.props.children}
              </CellFrame>
            ))}
          </div>
        ))}
      </div>
    </HorizontalScroll>
  );
  return (
    <BlockFrame
      override={override}
      className="markdown-framed markdown-table"
      kit={{ borderWidth: 1, borderColor: "$borderColor", borderRadius: "$2", marginVertical: "$2", overflow: "hidden" }}
      testID="MarkdownTable"
    >
      {content}
    </BlockFrame>
  );
}
declareMarkdownType(MarkdownTable, "table", "MarkdownTable");

// The parts of a table outside the table component (the table lays its rows out itself).
function section(markdownType: string) {
  function TableSection({ children }: { children?: ReactNode }) {
    return <YStack>{withoutLayoutWhiteSpace(children)}</YStack>;
  }
  return declareMarkdownType(TableSection, markdownType, `Markdown${markdownType}`);
}

export const MarkdownTableHead = section("thead");
export const MarkdownTableBody = section("tbody");

export function MarkdownTableRow({ children }: { children?: ReactNode }) {
  return <XStack>{withoutLayoutWhiteSpace(children)}</XStack>;
}
declareMarkdownType(MarkdownTableRow, "tr", "MarkdownTableRow");

export function MarkdownTableHeaderCell({ align, children }: CellProps) {
  return (
    <CellFrame header align={textAlignment(align)}>
      {children}
    </CellFrame>
  );
}
declareMarkdownType(MarkdownTableHeaderCell, "th", "MarkdownTableHeaderCell");

export function MarkdownTableCell({ align, children }: CellProps) {
  return <CellFrame align={textAlignment(align)}>{children}</CellFrame>;
}
declareMarkdownType(MarkdownTableCell, "td", "MarkdownTableCell");
