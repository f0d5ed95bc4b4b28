"use client";

import { VictoryArea, VictoryAxis, VictoryBar, VictoryChart, VictoryContainer, VictoryLine, VictoryPie, VictoryScatter, VictoryTooltip } from "victory";
import { CHART_COLOR_SCALE, type ChartRow, type ChartType } from "@/blocks/data/chartRows";
import { formatCategoryTick, formatValueTick, legendLabel, tooltipText } from "./chartText";

// The charts themselves, drawn as SVG by Victory. Loaded on a chart's first render, once the view has mounted.

const SERIES_COLOR = CHART_COLOR_SCALE[0];
const AXIS_STYLE = {
  axis: { stroke: "#cbd5e1", strokeWidth: 1 },
  grid: { stroke: "#e2e8f0", strokeDasharray: "4,4" },
  tickLabels: { fill: "#475569", fontSize: 11, padding: 6 },
};

const tooltip = (
  <VictoryTooltip
    cornerRadius={6}
    pointerLength={8}
    flyoutPadding={{ top: 6, bottom: 6, left: 10, right: 10 }}
    flyoutStyle={{ stroke: "#cbd5e1", fill: "#ffffff" }}
    style={{ fill: "#0f172a", fontSize: 11 }}
  />
);

interface Point {
  x: number;
  y: number;
  tooltip: string;
}

const pointsOf = (rows: readonly ChartRow[]): Point[] => rows.map((row, index) => ({ x: index + 1, y: row.value, tooltip: tooltipText(row, index) }));
/** What the drawing says to a person who cannot see it: every value with its label. */
const chartTitle = (rows: readonly ChartRow[]) => rows.map((row, index) => tooltipText(row, index)).join("; ");
const pointLabel = ({ datum }: { datum?: Point }) => datum?.tooltip ?? "";

export interface VictoryChartViewProps {
  type: ChartType;
  rows: readonly ChartRow[];
  width: number;
}

function PieView({ rows, width }: { rows: readonly ChartRow[]; width: number }) {
  return (
    <VictoryPie
      containerComponent={<VictoryContainer title={chartTitle(rows)} />}
      width={width}
      height={260}
      innerRadius={52}
      padAngle={2}
      colorScale={[...CHART_COLOR_SCALE]}
      data={pointsOf(rows)}
      labels={pointLabel}
      labelComponent={tooltip}
    />
  );
}

function CartesianView({ type, rows, width }: VictoryChartViewProps) {
  const points = pointsOf(rows);
  const categories = rows.map((row, index) => legendLabel(row, index));
  return (
    <VictoryChart title={chartTitle(rows)} width={width} height={240} padding={{ top: 20, bottom: 48, left: 56, right: 20 }} domainPadding={{ x: 20, y: 12 }}>
      <VictoryAxis
        style={AXIS_STYLE}
        tickValues={points.map((point) => point.x)}
        tickFormat={(tick: number) => formatCategoryTick(categories[tick - 1] ?? tick)}
      />
      <VictoryAxis dependentAxis style={AXIS_STYLE} tickFormat={(tick: unknown) => formatValueTick(tick)} />
      {type === "bar" ? (
        <VictoryBar data={points} barWidth={20} cornerRadius={{ top: 6 }} style={{ data: { fill: SERIES_COLOR } }} labels={pointLabel} labelComponent={tooltip} />
      ) : null}
      {type === "area" ? <VictoryArea data={points} interpolation="monotoneX" style={{ data: { fill: SERIES_COLOR, fillOpacity: 0.18, stroke: "none" } }} /> : null}
      {type === "line" || type === "area" ? (
        <VictoryLine data={points} interpolation={type === "area" ? "monotoneX" : "linear"} style={{ data: { stroke: SERIES_COLOR, strokeWidth: 3 } }} />
      ) : null}
      {type === "line" || type === "area" ? (
        <VictoryScatter data={points} size={4} style={{ data: { fill: SERIES_COLOR } }} labels={pointLabel} labelComponent={tooltip} />
      ) : null}
    </VictoryChart>
  );
}

export default function VictoryChartView(props: VictoryChartViewProps) {
  return props.type === "pie" ? <PieView rows={props.rows} width={props.width} /> : <CartesianView {...props} />;
}
