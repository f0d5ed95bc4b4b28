"use client";

import { lazy, Suspense, useEffect, useMemo, useState } from "react";
import { useWindowDimensions } from "react-native";
import { Text, YStack } from "tamagui";
import { normalizeChartRows, type ChartRow, type ChartType } from "@/blocks/data/chartRows";
import { useDocumentData } from "@/documents/form/DocumentFormState";
import { ChartLegend, ChartSubstitute } from "./ChartPieces";
import { chartStatusMessage, chartWidth, type ChartMessage } from "./chartText";

const VictoryChartView = lazy(() => import("./VictoryChartView"));

const BLOCK_NAMES: Record<ChartType, string> = { bar: "Chart.Bar", line: "Chart.Line", area: "Chart.Area", pie: "Chart.Pie" };

function useMounted(): boolean {
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  return mounted;
}

function ChartMessageText({ message }: { message: ChartMessage }) {
  return (
    <Text testID="Chart.Message" fontSize="$2" marginVertical="$3" color={message.error ? "$red10" : undefined}>
      {message.text}
    </Text>
  );
}

/** The chart in its frame above its legend; simple shapes stand in until the view has mounted. */
function ChartFrame({ type, rows }: { type: ChartType; rows: readonly ChartRow[] }) {
  const mounted = useMounted();
  const window_ = useWindowDimensions();
  const width = chartWidth(mounted ? window_.width : null, type === "pie");
  const substitute = <ChartSubstitute type={type} rows={rows} />;
  return (
    <YStack testID={BLOCK_NAMES[type]} gap="$3" marginVertical="$3" padding="$3" borderRadius="$4" borderWidth="$0.25" borderColor="$borderColor">
      <YStack testID="Chart.Canvas" alignItems="center">
        {mounted ? (
          <Suspense fallback={substitute}>
            <VictoryChartView type={type} rows={rows} width={width} />
          </Suspense>
        ) : (
          substitute
        )}
      </YStack>
      <ChartLegend type={type} rows={rows} />
    </YStack>
  );
}

interface ChartProps {
  id?: string;
  label?: string;
  dataId?: string;
}

function chartBlock(type: ChartType) {
  function ChartBlock({ dataId }: ChartProps) {
    const dataSet = useDocumentData(dataId);
    const rows = useMemo(() => normalizeChartRows(dataSet.rows, type), [dataSet.rows]);
    const message = chartStatusMessage(dataSet, rows);
    return message ? <ChartMessageText message={message} /> : <ChartFrame type={type} rows={rows} />;
  }
  ChartBlock.displayName = BLOCK_NAMES[type];
  return ChartBlock;
}

export const ChartBar = chartBlock("bar");
export const ChartLine = chartBlock("line");
export const ChartArea = chartBlock("area");
export const ChartPie = chartBlock("pie");

/** A chart of given rows for the editing forms: a pie, a line, or bars (areas preview as bars). */
export function ChartPreview({ chartType, rows }: { chartType: ChartType; rows: unknown }) {
  const type: ChartType = chartType === "pie" || chartType === "line" ? chartType : "bar";
  const normalized = useMemo(() => normalizeChartRows(rows, type), [rows, type]);
  const message = chartStatusMessage({ status: "ready", error: null }, normalized);
  return message ? <ChartMessageText message={message} /> : <ChartFrame type={type} rows={normalized} />;
}
