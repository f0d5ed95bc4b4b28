"use client";

import { ChevronLeft, ChevronRight, Search } from "lucide-react";
import { useEffect, useMemo, useState, type ReactElement } from "react";
import { Text, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import {
  MarkdownTable,
  MarkdownTableBody,
  MarkdownTableCell,
  MarkdownTableHead,
  MarkdownTableHeaderCell,
  MarkdownTableRow,
} from "@/blocks/markdown/MarkdownTable";
import type { DataRow, DataSet } from "@/documents/form/dataSet";
import { useRegisterDocumentData } from "@/documents/form/DocumentFormState";
import { useBlockState } from "@/documents/progress/DocumentProgress";
import { useMdxDocument } from "@/documents/runtime/contexts";
import { useResolvedMdxReferenceId } from "@/documents/runtime/referenceHooks";
import { __ } from "@/i18n/localisation";
import { TextField } from "@/ui/forms/TextField";
import { cellText, clampPage, filterRows, pageCount, pageRows } from "./tableRows";
import { useDataSource } from "./useDataSource";

export interface DataProps {
  id?: string;
  label?: string;
  source?: unknown;
  data?: unknown;
  hidden?: boolean;
}

function DataTable({ name, columns, rows }: { name: string | null; columns: string[]; rows: DataRow[] }) {
  return (
    <MarkdownTable id={name ? `${name}:table` : undefined}>
      <MarkdownTableHead>
        <MarkdownTableRow>
          {columns.map((column) => (
            <MarkdownTableHeaderCell key={column}>{column}</MarkdownTableHeaderCell>
          ))}
        </MarkdownTableRow>
      </MarkdownTableHead>
      <MarkdownTableBody>
        {rows.map((row, index) => (
          <MarkdownTableRow key={index}>
            {columns.map((column) => (
              <MarkdownTableCell key={column}>{cellText(row[column])}</MarkdownTableCell>
            ))}
          </MarkdownTableRow>
        ))}
      </MarkdownTableBody>
    </MarkdownTable>
  );
}

function PageButton({ testID, label, icon, disabled, onPress }: { testID: string; label: string; icon: ReactElement; disabled: boolean; onPress: () => void }) {
  return <Button size="$2" circular testID={testID} aria-label={label} icon={icon} disabled={disabled} opacity={disabled ? 0.5 : 1} onPress={onPress} />;
}

function Pager({ page, pages, onPage }: { page: number; pages: number; onPage: (page: number) => void }) {
  return (
    <XStack alignItems="center" justifyContent="flex-end" gap="$2">
      <PageButton testID="Data.Button.PreviousPage" label={__("Previous page")} icon={<ChevronLeft size={16} />} disabled={page <= 1} onPress={() => onPage(page - 1)} />
      <Text testID="Data.PageLabel" fontSize="$3">
        {__("Page %s of %s", page, pages)}
      </Text>
      <PageButton testID="Data.Button.NextPage" label={__("Next page")} icon={<ChevronRight size={16} />} disabled={page >= pages} onPress={() => onPage(page + 1)} />
    </XStack>
  );
}

function DataStatus({ dataSet }: { dataSet: DataSet }) {
  if (dataSet.status === "loading") return <Text testID="Data.Status">{__("Loading data...")}</Text>;
  if (dataSet.status === "error") {
    return (
      <Text testID="Data.Status" color="$red10">
        {dataSet.error || __("Unable to load data")}
      </Text>
    );
  }
  return <Text testID="Data.Status">{__("No data available")}</Text>;
}

/** A data set from a source, registered under the block's name for charts, shown as a filterable, paged table. */
export function Data({ id, label, source, data, hidden = false }: DataProps) {
  const doc = useMdxDocument();
  const name = useResolvedMdxReferenceId("Data", { id, label });
  const resolved = useDataSource({ data, source, doc });
  const dataSet = useMemo(() => ({ ...resolved, hidden }), [resolved, hidden]);
  useRegisterDocumentData(name, dataSet);

  const [saved, saveState] = useBlockState(name);
  const query = typeof saved?.query === "string" ? saved.query : "";
  const filtered = useMemo(() => filterRows(dataSet.rows, dataSet.columns, query), [dataSet.rows, dataSet.columns, query]);
  const [page, setPage] = useState(1);
  useEffect(() => setPage(1), [dataSet.rows, query]);
  const shownPage = clampPage(page, filtered.length);
  const pages = pageCount(filtered.length);

  if (hidden) return null;
  const ready = dataSet.status === "ready" && dataSet.rows.length > 0;
  return (
    <YStack testID="Data" gap="$3" marginVertical="$3">
      {name ? (
        <Text testID="Data.Title" fontSize="$4" fontWeight="600">
          {name}
        </Text>
      ) : null}
      {ready ? (
        <>
          <TextField
            testID="Data.Input.Filter"
            value={query}
            onChangeText={(text) => saveState({ query: text })}
            placeholder={__("Filter rows")}
            icon={Search}
          />
          <DataTable name={name} columns={dataSet.columns} rows={pageRows(filtered, shownPage)} />
          {pages > 1 ? <Pager page={shownPage} pages={pages} onPage={(next) => setPage(clampPage(next, filtered.length))} /> : null}
        </>
      ) : (
        <DataStatus dataSet={dataSet} />
      )}
    </YStack>
  );
}
