// The data family: `Data` (sources, filter, paged table) and `Result` (formulas over the form's values).
import { Data } from "./Data";
import { Result } from "./Result";

export const dataBlocks = { Data, Result };

export { CHART_COLOR_SCALE, chartRowLabel, normalizeChartRows, type ChartRow, type ChartType } from "./chartRows";
export { toNumber } from "./numbers";
export { useDataSource } from "./useDataSource";
export { resolveDataSourceRowsSync } from "./dataSource";
export {
  aggregateSubmissionRecords,
  getSubmissionAggregate,
  getSubmissionPeriodValue,
  getSubmissionScope,
  recordsFromInteractions,
  resolveSubmissionRows,
} from "./submissions";
