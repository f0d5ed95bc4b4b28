import { decodeJsonText } from "@/data/jsonText";
import type { DataRow } from "@/documents/form/dataSet";
import { readLeadingNumber } from "./numbers";
import { isPlainObject, rowsFromList } from "./rows";

// The stored records of a `Submit` block turned into rows: one per record, or counted, summed or the latest
// value per group, optionally per day, week, month or year.

export interface SubmissionsSource {
  type: "submissions";
  componentId?: string;
  scope?: string;
  aggregate?: string;
  groupKey?: string;
  valueKey?: string;
  dateKey?: string;
  period?: string;
  periodFilter?: string;
}

export type SubmissionAggregate = "count" | "sum" | "latest" | "none";
type SubmissionPeriod = "day" | "week" | "month" | "year";

export interface InteractionLike {
  id: string;
  componentId?: string | null;
  content?: unknown;
  created?: string | null;
}

export interface SubmissionRecord {
  id: string;
  created: string | null;
  values: Record<string, unknown>;
}

const AGGREGATES: readonly string[] = ["count", "sum", "latest", "none"];
const PERIODS: readonly string[] = ["day", "week", "month", "year"];

export function getSubmissionAggregate(source: SubmissionsSource): SubmissionAggregate {
  if (source.aggregate !== undefined && AGGREGATES.includes(source.aggregate)) return source.aggregate as SubmissionAggregate;
  return source.valueKey ? "sum" : "count";
}

export const getSubmissionScope = (source: SubmissionsSource): "viewer" | "doc" => (source.scope === "doc" ? "doc" : "viewer");

const periodOf = (source: SubmissionsSource): SubmissionPeriod | null =>
  source.period !== undefined && PERIODS.includes(source.period) ? (source.period as SubmissionPeriod) : null;

/** The submit records among interactions, those of one component when an id is given. */
export function recordsFromInteractions(interactions: readonly InteractionLike[] | null | undefined, componentId?: string): SubmissionRecord[] {
  const records: SubmissionRecord[] = [];
  for (const interaction of interactions ?? []) {
    if (componentId && interaction.componentId !== componentId) continue;
    const content = typeof interaction.content === "string" ? decodeJsonText(interaction.content) : interaction.content;
    if (!isPlainObject(content) || content.kind !== "submit" || !isPlainObject(content.values)) continue;
    records.push({ id: interaction.id, created: interaction.created ?? null, values: content.values });
  }
  return records;
}

const isBlank = (value: unknown) => value === null || value === undefined || (typeof value === "string" && value.trim() === "");
const pad = (value: number, width = 2) => String(value).padStart(width, "0");
const LOCAL_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

function readDate(value: unknown): Date | null {
  const local = typeof value === "string" ? LOCAL_DATE.exec(value.trim()) : null;
  const date = local
    ? new Date(Number(local[1]), Number(local[2]) - 1, Number(local[3]))
    : new Date(typeof value === "number" ? value : String(value));
  return Number.isNaN(date.getTime()) ? null : date;
}

/** The period a date falls in, written YYYY, YYYY-MM, or YYYY-MM-DD of the day or of the week's Monday. */
function formatPeriod(date: Date, period: SubmissionPeriod): string {
  const day = new Date(date.getFullYear(), date.getMonth(), date.getDate());
  if (period === "week") day.setDate(day.getDate() - ((day.getDay() + 6) % 7));
  const year = pad(day.getFullYear(), 4);
  if (period === "year") return year;
  if (period === "month") return `${year}-${pad(day.getMonth() + 1)}`;
  return `${year}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}

/** The record's period: from its `dateKey` field when filled, else its creation time; null when unreadable. */
export function getSubmissionPeriodValue(record: SubmissionRecord, source: SubmissionsSource): string | null {
  const period = periodOf(source);
  if (!period) return null;
  const field = source.dateKey ? record.values[source.dateKey] : undefined;
  const date = readDate(isBlank(field) ? record.created : field);
  return date ? formatPeriod(date, period) : null;
}

function groupOf(record: SubmissionRecord, position: number, groupKey: string | undefined): string {
  const candidates = [groupKey ? record.values[groupKey] : undefined, record.values.label, record.values.text, record.values.name];
  const found = candidates.find((value) => !isBlank(value));
  if (found !== undefined) return String(found);
  return groupKey ? "" : `Item ${position}`;
}

/** Whether a record is later than the one kept so far: readable times first, then the greater id at equal times. */
function isLater(candidate: SubmissionRecord, kept: SubmissionRecord): boolean {
  const time = Date.parse(candidate.created ?? "");
  const keptTime = Date.parse(kept.created ?? "");
  if (Number.isNaN(time) !== Number.isNaN(keptTime)) return Number.isNaN(keptTime);
  if (time !== keptTime && !Number.isNaN(time)) return time > keptTime;
  return candidate.id > kept.id;
}

export function aggregateSubmissionRecords(records: readonly SubmissionRecord[], source: SubmissionsSource, now: Date = new Date()): DataRow[] {
  const period = periodOf(source);
  let dated = records.map((record) => ({ record, period: getSubmissionPeriodValue(record, source) }));
  if (period && source.periodFilter === "current") {
    const current = formatPeriod(now, period);
    dated = dated.filter((entry) => entry.period === current);
  }

  const aggregate = getSubmissionAggregate(source);
  if (aggregate === "none") {
    return rowsFromList(dated.map((entry) => entry.record.values)).map((row, index) =>
      dated[index].period === null ? row : { ...row, period: dated[index].period },
    );
  }

  const groupKey = source.groupKey || "group";
  const valueKey = source.valueKey || (aggregate === "count" ? "count" : "value");
  if (dated.length === 0) return [];
  if (aggregate === "count" && !source.groupKey) return [{ [groupKey]: "Submissions", [valueKey]: dated.length }];

  const groups = new Map<string, { result: number; latest?: SubmissionRecord }>();
  dated.forEach(({ record, period: recordPeriod }, index) => {
    const group = source.groupKey === "period" ? recordPeriod : groupOf(record, index + 1, source.groupKey);
    if (group === null) return;
    const value = source.valueKey ? readLeadingNumber(record.values[source.valueKey]) : 1;
    if (value === null && aggregate !== "count") return;
    const entry = groups.get(group);
    if (aggregate === "count") groups.set(group, { result: (entry?.result ?? 0) + 1 });
    else if (aggregate === "sum") groups.set(group, { result: (entry?.result ?? 0) + (value ?? 0) });
    else if (!entry?.latest || isLater(record, entry.latest)) groups.set(group, { result: value ?? 1, latest: record });
  });
  return [...groups].map(([group, { result }]) => ({ [groupKey]: group, [valueKey]: result }));
}

export function resolveSubmissionRows(
  interactions: readonly InteractionLike[] | null | undefined,
  source: SubmissionsSource,
  now: Date = new Date(),
): DataRow[] {
  return aggregateSubmissionRecords(recordsFromInteractions(interactions, source.componentId), source, now);
}
