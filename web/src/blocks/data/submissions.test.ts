import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import {
  aggregateSubmissionRecords,
  getSubmissionAggregate,
  getSubmissionPeriodValue,
  getSubmissionScope,
  recordsFromInteractions,
  resolveSubmissionRows,
  type InteractionLike,
  type SubmissionRecord,
  type SubmissionsSource,
} from "./submissions";

// Local dates must stay local: run in a zone where reading "2026-03-02" as UTC would land on the day before.
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "America/New_York";
});
afterAll(() => {
  process.env.TZ = zone;
});
afterEach(() => {
  vi.useRealTimers();
});

const source = (fields: Partial<SubmissionsSource> = {}): SubmissionsSource => ({ type: "submissions", ...fields });

let next = 0;
const record = (values: Record<string, unknown>, created: string | null = "2026-03-04T12:00:00Z", id = `r${(next += 1)}`): SubmissionRecord => ({ id, created, values });

describe("submission records", () => {
  it("are the submit interactions of the component, with contents read from JSON text", () => {
    const interactions: InteractionLike[] = [
      { id: "a", componentId: "form", content: { kind: "submit", values: { color: "red" } }, created: "2026-01-01T00:00:00Z" },
      { id: "b", componentId: "form", content: JSON.stringify({ kind: "submit", values: { color: "blue" } }) },
      { id: "c", componentId: "other", content: { kind: "submit", values: { color: "green" } } },
      { id: "d", componentId: "form", content: { index: 1 } },
      { id: "e", componentId: "form", content: { kind: "submit", values: "not an object" } },
      { id: "f", componentId: "form", content: "{not json" },
      { id: "g", componentId: "form", content: null },
    ];
    expect(recordsFromInteractions(interactions, "form")).toEqual([
      { id: "a", created: "2026-01-01T00:00:00Z", values: { color: "red" } },
      { id: "b", created: null, values: { color: "blue" } },
    ]);
    expect(recordsFromInteractions(interactions).map((r) => r.id)).toEqual(["a", "b", "c"]);
  });

  it.each<[Partial<SubmissionsSource>, string]>([
    [{}, "count"],
    [{ valueKey: "amount" }, "sum"],
    [{ valueKey: "amount", aggregate: "latest" }, "latest"],
    [{ aggregate: "none" }, "none"],
    [{ aggregate: "average" }, "count"],
  ])("the aggregate of %j is %s", (fields, aggregate) => {
    expect(getSubmissionAggregate(source(fields))).toBe(aggregate);
  });

  it.each<[string | undefined, string]>([
    ["doc", "doc"],
    ["viewer", "viewer"],
    [undefined, "viewer"],
    ["everyone", "viewer"],
  ])("the scope %j reads as %s", (scope, expected) => {
    expect(getSubmissionScope(source({ scope }))).toBe(expected);
  });
});

describe("periods", () => {
  it.each<[string, unknown, string | null, string | null]>([
    ["day", "2026-03-02", null, "2026-03-02"],
    ["week", "2026-03-01", null, "2026-02-23"],
    ["week", "2026-03-02", null, "2026-03-02"],
    ["week", "2026-03-08", null, "2026-03-02"],
    ["month", "2026-03-31", null, "2026-03"],
    ["year", "2026-12-31", null, "2026"],
    ["day", "2026-03-02T03:00:00Z", null, "2026-03-01"],
    ["day", "", "2026-03-05T15:00:00Z", "2026-03-05"],
    ["day", undefined, "2026-03-05T15:00:00Z", "2026-03-05"],
    ["day", "soon", null, null],
    ["day", undefined, "garbage", null],
    ["fortnight", "2026-03-02", null, null],
  ])("a %s period of %j (created %j) is %j", (period, date, created, expected) => {
    const values = date === undefined ? {} : { when: date };
    expect(getSubmissionPeriodValue(record(values, created), source({ period, dateKey: "when" }))).toBe(expected);
  });

  it("keeps only the current period's records with periodFilter current, on the reader's clock", () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 2, 4, 9, 0));
    const records = [record({ when: "2026-03-02" }), record({ when: "2026-03-01" }), record({ when: "2026-03-08" }), record({ when: "2026-02-28" })];
    const weekly = source({ period: "week", dateKey: "when", periodFilter: "current" });
    expect(aggregateSubmissionRecords(records, weekly)).toEqual([{ group: "Submissions", count: 2 }]);
    expect(aggregateSubmissionRecords(records, { ...weekly, period: "month" })).toEqual([{ group: "Submissions", count: 3 }]);
    expect(aggregateSubmissionRecords(records, { ...weekly, periodFilter: undefined })).toEqual([{ group: "Submissions", count: 4 }]);
  });

  it("groups by period, skipping records whose period cannot be read", () => {
    const records = [record({ when: "2026-03-02" }), record({ when: "2026-02-10" }), record({ when: "later" }), record({ when: "2026-03-20" })];
    expect(aggregateSubmissionRecords(records, source({ groupKey: "period", period: "month", dateKey: "when" }))).toEqual([
      { period: "2026-03", count: 2 },
      { period: "2026-02", count: 1 },
    ]);
  });
});

describe("aggregation", () => {
  it.each<[string, Partial<SubmissionsSource>, Record<string, unknown>[], unknown[]]>([
    ["count of three without a group", {}, [{}, {}, {}], [{ group: "Submissions", count: 3 }]],
    ["count of none", {}, [], []],
    ["sum of none", { valueKey: "amount" }, [], []],
    [
      "count per group in order of first appearance",
      { groupKey: "color" },
      [{ color: "red" }, { color: "blue" }, { color: "red" }, { label: "fallback" }, { color: " " }],
      [
        { color: "red", count: 2 },
        { color: "blue", count: 1 },
        { color: "fallback", count: 1 },
        { color: "", count: 1 },
      ],
    ],
    [
      "count per group counts records without a value",
      { groupKey: "color", valueKey: "amount", aggregate: "count" },
      [{ color: "red", amount: "x" }, { color: "red" }],
      [{ color: "red", amount: 2 }],
    ],
    [
      "sum over thousands separators",
      { valueKey: "amount" },
      [{ label: "Lisbon", amount: "1,200" }, { label: "Lisbon", amount: 300 }, { label: "Porto", amount: "50 EUR" }, { label: "Porto", amount: "n/a" }],
      [
        { group: "Lisbon", amount: 1500 },
        { group: "Porto", amount: 50 },
      ],
    ],
    [
      "sum without a group names records by position",
      { valueKey: "amount" },
      [{ amount: 2 }, { text: "T", amount: 3 }, { amount: 4 }],
      [
        { group: "Item 1", amount: 2 },
        { group: "T", amount: 3 },
        { group: "Item 3", amount: 4 },
      ],
    ],
    [
      "none copies the values",
      { aggregate: "none" },
      [{ a: 1 }, { b: 2 }],
      [{ a: 1 }, { b: 2 }],
    ],
  ])("%s", (_case, fields, values, rows) => {
    expect(aggregateSubmissionRecords(values.map((v) => record(v)), source(fields))).toEqual(rows);
  });

  it("none adds each record's period", () => {
    const rows = aggregateSubmissionRecords([record({ a: 1 }, "2026-03-05T15:00:00Z"), record({ a: 2 }, null)], source({ aggregate: "none", period: "day" }));
    expect(rows).toEqual([{ a: 1, period: "2026-03-05" }, { a: 2 }]);
  });

  it("latest takes the newest record per group, the greater id at equal times, never an unreadable time over a readable one", () => {
    const latest = source({ groupKey: "room", valueKey: "temp", aggregate: "latest" });
    const records = [
      record({ room: "kitchen", temp: 19 }, "2026-03-04T08:00:00Z", "a"),
      record({ room: "kitchen", temp: 21 }, "2026-03-04T09:00:00Z", "b"),
      record({ room: "kitchen", temp: 18 }, "2026-03-04T07:00:00Z", "c"),
      record({ room: "hall", temp: 15 }, "2026-03-04T09:00:00Z", "m"),
      record({ room: "hall", temp: 16 }, "2026-03-04T09:00:00Z", "z"),
      record({ room: "hall", temp: 14 }, "2026-03-04T09:00:00Z", "k"),
      record({ room: "attic", temp: 10 }, "2026-03-04T09:00:00Z", "p"),
      record({ room: "attic", temp: 30 }, "unreadable", "q"),
      record({ room: "cellar", temp: 9 }, null, "s"),
      record({ room: "cellar", temp: 8 }, "2026-03-01T00:00:00Z", "r"),
    ];
    expect(aggregateSubmissionRecords(records, latest)).toEqual([
      { room: "kitchen", temp: 21 },
      { room: "hall", temp: 16 },
      { room: "attic", temp: 10 },
      { room: "cellar", temp: 8 },
    ]);
    expect(aggregateSubmissionRecords(records.slice(0, 2), { ...latest, valueKey: undefined })).toEqual([{ room: "kitchen", value: 1 }]);
  });

  it("resolves a component's rows straight from its interactions", () => {
    const interactions = [1, 2, 3].map((n) => ({ id: `i${n}`, componentId: "poll", content: { kind: "submit", values: { choice: n === 2 ? "B" : "A" } } }));
    expect(resolveSubmissionRows(interactions, source({ componentId: "poll", groupKey: "choice" }))).toEqual([
      { choice: "A", count: 2 },
      { choice: "B", count: 1 },
    ]);
  });
});
