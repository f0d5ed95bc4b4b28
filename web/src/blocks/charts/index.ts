// The chart family: `Chart.Bar`, `Chart.Line`, `Chart.Area` and `Chart.Pie` over a `Data` block's data set.
import { ChartArea, ChartBar, ChartLine, ChartPie } from "./Chart";

export const chartBlocks = { Chart: { Bar: ChartBar, Line: ChartLine, Area: ChartArea, Pie: ChartPie } };

export { ChartPreview } from "./Chart";
