"use client";

import { Text, XStack, YStack } from "tamagui";
import { CHART_COLOR_SCALE, type ChartRow, type ChartType } from "@/blocks/data/chartRows";
import { cssColor } from "@/blocks/markdown/textStyle";
import { legendLabel, pieLegendTexts } from "./chartText";

// The parts of a chart drawn without the chart library: the legend, and the simple shapes shown until the view
// has mounted and the library has loaded.

const BAR_COLOR = CHART_COLOR_SCALE[0];
const largestOf = (rows: readonly ChartRow[]) => Math.max(...rows.map((row) => row.value), 0) || 1;

export function ChartLegend({ type, rows }: { type: ChartType; rows: readonly ChartRow[] }) {
  if (type === "pie") {
    const texts = pieLegendTexts(rows);
    return (
      <YStack testID="Chart.Legend" gap="$1.5">
        {texts.map((text, index) => (
          <XStack key={index} testID="Chart.Legend.Row" alignItems="center" gap="$2">
            <YStack width={12} height={12} borderRadius={6} backgroundColor={cssColor(CHART_COLOR_SCALE[index % CHART_COLOR_SCALE.length])} />
            <Text fontSize="$3">{text}</Text>
          </XStack>
        ))}
      </YStack>
    );
  }
  return (
    <YStack testID="Chart.Legend" gap="$1.5">
      {rows.map((row, index) => (
        <XStack key={index} testID="Chart.Legend.Row" justifyContent="space-between" gap="$3">
          <Text fontSize="$3">{legendLabel(row, index)}</Text>
          <Text fontSize="$3" fontWeight="600">
            {String(row.value)}
          </Text>
        </XStack>
      ))}
    </YStack>
  );
}

function BarSubstitute({ rows }: { rows: readonly ChartRow[] }) {
  const largest = largestOf(rows);
  return (
    <YStack testID="Chart.Substitute" gap="$2">
      {rows.map((row, index) => (
        <XStack key={index} alignItems="center" gap="$2">
          <Text width={52} fontSize="$2" numberOfLines={1}>
            {legendLabel(row, index)}
          </Text>
          <XStack flex={1}>
            <XStack
              height={28}
              minWidth={20}
              width={`${Math.max(0, (row.value / largest) * 100)}%`}
              borderRadius="$2"
              alignItems="center"
              paddingHorizontal="$1.5"
              backgroundColor={cssColor(BAR_COLOR)}
            >
              <Text fontSize="$2" color={cssColor("#ffffff")}>
                {String(row.value)}
              </Text>
            </XStack>
          </XStack>
        </XStack>
      ))}
    </YStack>
  );
}

function PointSubstitute({ rows }: { rows: readonly ChartRow[] }) {
  const largest = largestOf(rows);
  const step = rows.length > 1 ? rows.length - 1 : 1;
  return (
    <YStack testID="Chart.Substitute" height={180} position="relative">
      {rows.map((row, index) => (
        <YStack
          key={index}
          position="absolute"
          width={8}
          height={8}
          borderRadius={4}
          marginLeft={-4}
          marginBottom={-4}
          left={`${(index / step) * 100}%`}
          bottom={`${Math.max(0, Math.min(1, row.value / largest)) * 100}%`}
          backgroundColor={cssColor(BAR_COLOR)}
        />
      ))}
    </YStack>
  );
}

/** What stands for the chart before it can be drawn: bars, dots, or (for pies) nothing beside the legend. */
export function ChartSubstitute({ type, rows }: { type: ChartType; rows: readonly ChartRow[] }) {
  if (type === "pie") return null;
  if (type === "bar") return <BarSubstitute rows={rows} />;
  return <PointSubstitute rows={rows} />;
}
