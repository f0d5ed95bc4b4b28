import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createDocumentFormStore } from "@/documents/form/formStore";
import {
  CACHE_WRITE_DELAY_MS,
  createEmptyRecord,
  findProgressInteraction,
  foldFormValues,
  PROGRESS_COMPONENT_ID,
  progressSaveDelay,
  readDocRuntimeRecord,
  type ProgressInteraction,
} from "./docRuntimeRecord";
import type { DocumentProgressPersistence } from "./progressPersistence";
import { createProgressKeeper } from "./progressKeeper";

describe("progress record", () => {
  it.each([
    [null, createEmptyRecord()],
    [[1], createEmptyRecord()],
    [{ kind: "other", drafts: { a: 1 } }, createEmptyRecord()],
    ['{"kind":"docRuntime","drafts":{"a":1}}', { ...createEmptyRecord(), drafts: { a: 1 } }],
    [
      { kind: "docRuntime", version: "2", updatedAt: 5, drafts: [], components: { t: { value: "x" } }, navigation: "x" },
      { ...createEmptyRecord(), components: { t: { value: "x" } } },
    ],
    [{ kind: "docRuntime", version: 3, updatedAt: "2026-01-01T00:00:00.000Z" }, { ...createEmptyRecord(), version: 3, updatedAt: "2026-01-01T00:00:00.000Z" }],
  ])("reads %j", (stored, record) => {
    expect(readDocRuntimeRecord(stored)).toEqual(record);
  });

  it("finds the reader's progress interaction only with its kind", () => {
    const other = { id: "1", componentId: PROGRESS_COMPONENT_ID, content: { kind: "submit" } };
    const progress = { id: "2", componentId: PROGRESS_COMPONENT_ID, content: { kind: "docRuntime" } };
    expect(findProgressInteraction([other])).toBeNull();
    expect(findProgressInteraction([other, progress])).toBe(progress);
  });

  it("folds set form values into the drafts, leaving out empty ones the drafts do not hold", () => {
    const record = { ...createEmptyRecord(), drafts: { cleared: "old" } };
    const now = new Date("2026-05-01T10:00:00Z");
    const folded = foldFormValues(record, ["name", "empty", "cleared", "unset", "list"], { name: "Ada", empty: "", cleared: "", list: [] }, now);
    expect(folded.drafts).toEqual({ cleared: "", name: "Ada" });
    expect(folded.updatedAt).toBe(now.toISOString());
    expect(foldFormValues(folded, ["name"], { name: "Ada" }, now)).toBe(folded);
  });

  it.each([
    [0, 2000],
    [14000, 1000],
    [20000, 0],
  ])("waits %i ms into the pending window for %i ms", (elapsed, delay) => {
    expect(progressSaveDelay(100000 + elapsed, 100000)).toBe(delay);
  });
});

function fakePersistence(options: { failures?: number } = {}) {
  let failures = options.failures ?? 0;
  let serial = 0;
  const calls: Array<{ op: "create" | "update"; id?: string; content: unknown; at: number }> = [];
  const cached: ProgressInteraction[] = [];
  const answer = (id: string, content: unknown): ProgressInteraction => ({ id, docId: "doc1", componentId: PROGRESS_COMPONENT_ID, content });
  const persistence: DocumentProgressPersistence = {
    async createInteraction(input) {
      calls.push({ op: "create", content: structuredClone(input.content), at: Date.now() });
      if (failures-- > 0) throw new Error("offline");
      return answer(`srv-${++serial}`, input.content);
    },
    async updateInteraction(input) {
      calls.push({ op: "update", id: input.id, content: structuredClone(input.content), at: Date.now() });
      if (failures-- > 0) throw new Error("offline");
      return answer(input.id, input.content);
    },
    writeCachedProgress: (_docId, interaction) => void cached.push(structuredClone(interaction)),
    persistCache: () => void persisted.push(cached.length),
  };
  // How many cached writes each write-out of the persisted cache held.
  const persisted: number[] = [];
  return { persistence, calls, cached, persisted };
}

describe("progress saving", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date("2026-05-01T10:00:00Z"));
  });
  afterEach(() => vi.useRealTimers());

  const keeperWith = (fake: ReturnType<typeof fakePersistence>, copy: ProgressInteraction | null = null, enabled = true) => {
    const keeper = createProgressKeeper("doc1", copy);
    keeper.configure({ enabled, persistence: fake.persistence, formStore: null });
    return keeper;
  };
  const draft = (name: string, value: unknown) => (record: ReturnType<typeof createEmptyRecord>) => ({ ...record, drafts: { ...record.drafts, [name]: value } });

  it("sends one save about two seconds after a burst of edits", async () => {
    const fake = fakePersistence();
    const keeper = keeperWith(fake);
    const start = Date.now();
    for (let index = 0; index < 20; index++) {
      keeper.update(draft(`field${index}`, index));
      await vi.advanceTimersByTimeAsync(50);
    }
    // 50 ms of the two seconds have passed since the last edit.
    await vi.advanceTimersByTimeAsync(1949);
    expect(fake.calls).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(fake.calls).toHaveLength(1);
    expect(fake.calls[0]).toMatchObject({ op: "create", at: start + 19 * 50 + 2000 });
    expect(Object.keys((fake.calls[0].content as { drafts: object }).drafts)).toHaveLength(20);
  });

  it("saves within 15 seconds of the first unsaved change while editing goes on", async () => {
    const fake = fakePersistence();
    const keeper = keeperWith(fake);
    const start = Date.now();
    for (let second = 0; second < 35; second++) {
      keeper.update(draft("text", "x".repeat(second + 1)));
      await vi.advanceTimersByTimeAsync(1000);
    }
    expect(fake.calls.map((call) => [call.op, call.at - start])).toEqual([
      ["create", 15000],
      ["update", 30000],
    ]);
  });

  it("saves block state and navigation at once, and ignores changes of the time alone", async () => {
    const fake = fakePersistence();
    const keeper = keeperWith(fake);
    keeper.update((record) => ({ ...record, components: { tabs: { value: "2" } } }), { flush: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(fake.calls).toHaveLength(1);
    keeper.update((record) => ({ ...record, updatedAt: "2030-01-01T00:00:00.000Z" }), { flush: true });
    await vi.advanceTimersByTimeAsync(5000);
    expect(fake.calls).toHaveLength(1);
  });

  it("retries a failed save and then updates the record it created", async () => {
    const fake = fakePersistence({ failures: 1 });
    const keeper = keeperWith(fake);
    keeper.update(draft("a", 1), { flush: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(fake.calls.map((call) => call.op)).toEqual(["create"]);
    await vi.advanceTimersByTimeAsync(2000);
    expect(fake.calls.map((call) => call.op)).toEqual(["create", "create"]);
    keeper.update(draft("a", 2), { flush: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(fake.calls[2]).toMatchObject({ op: "update", id: "srv-1" });
    expect(fake.cached.at(-1)).toMatchObject({ id: "srv-1" });
  });

  it("waits longer after each failed save in a row, up to a minute, and starts over after a success", async () => {
    const fake = fakePersistence({ failures: 8 });
    const keeper = keeperWith(fake);
    const start = Date.now();
    keeper.update(draft("a", 1), { flush: true });
    await vi.advanceTimersByTimeAsync(0);
    // A change while failing does not hurry the next try.
    keeper.update(draft("a", 2), { flush: true });
    await vi.advanceTimersByTimeAsync(250000);
    const gaps = fake.calls.slice(1).map((call, index) => call.at - fake.calls[index].at);
    expect(gaps).toEqual([2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000]);
    expect(fake.calls.at(-1)!.at - start).toBe(242000);
    keeper.update(draft("a", 3), { flush: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(fake.calls.at(-1)).toMatchObject({ op: "update", at: Date.now() });
  });

  it("writes a burst of local changes into the cached lists once, under the optimistic id before the first save", async () => {
    const fake = fakePersistence();
    const keeper = createProgressKeeper("doc1", null);
    keeper.configure({ enabled: false, persistence: fake.persistence, formStore: null });
    keeper.update(draft("a", 1));
    await vi.advanceTimersByTimeAsync(CACHE_WRITE_DELAY_MS - 1);
    keeper.update(draft("b", 2));
    expect(fake.cached).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(fake.cached).toHaveLength(1);
    expect(fake.cached[0]).toMatchObject({ id: `doc1:${PROGRESS_COMPONENT_ID}-optimistic`, content: { drafts: { a: 1, b: 2 } } });
  });

  it("keeps block state in preview without sending anything", async () => {
    const fake = fakePersistence();
    const keeper = keeperWith(fake, null, false);
    keeper.update((record) => ({ ...record, components: { tabs: { value: "2" } } }), { flush: true });
    await keeper.flush();
    await vi.advanceTimersByTimeAsync(20000);
    expect(keeper.getRecord().components.tabs).toEqual({ value: "2" });
    expect(fake.calls).toHaveLength(0);
  });

  it("keeps a record that may not be sent (a signed-out reader) in the persisted cache when flushed", async () => {
    const fake = fakePersistence();
    const keeper = keeperWith(fake, null, false);
    keeper.update(draft("nickname", "Ada"));
    await keeper.flush();
    expect(fake.cached.at(-1)).toMatchObject({ id: `doc1:${PROGRESS_COMPONENT_ID}-optimistic`, content: { drafts: { nickname: "Ada" } } });
    expect(fake.persisted).toEqual([fake.cached.length]);
    await vi.advanceTimersByTimeAsync(20000);
    expect(fake.calls).toHaveLength(0);
  });

  it("never saves a document without an id", async () => {
    const fake = fakePersistence();
    const keeper = createProgressKeeper(null, null);
    keeper.configure({ enabled: true, persistence: fake.persistence, formStore: null });
    keeper.update(draft("a", 1), { flush: true });
    await vi.advanceTimersByTimeAsync(20000);
    expect(fake.calls).toHaveLength(0);
  });

  it("keeps the later of its own record and the server's", () => {
    const fake = fakePersistence();
    const keeper = keeperWith(fake);
    keeper.update(draft("mine", 1));
    const local = keeper.getRecord();
    const older = { id: "srv-9", componentId: PROGRESS_COMPONENT_ID, content: { kind: "docRuntime", updatedAt: "2026-04-01T00:00:00.000Z", drafts: { theirs: 1 } } };
    keeper.receiveServerCopy(older);
    expect(keeper.getRecord()).toBe(local);
    const newer = { ...older, content: { ...older.content, updatedAt: "2026-06-01T00:00:00.000Z" } };
    keeper.receiveServerCopy(newer);
    expect(keeper.getRecord().drafts).toEqual({ theirs: 1 });
  });

  it("saves a server copy that has no stored id yet", async () => {
    const fake = fakePersistence();
    const copy = { id: `doc1:${PROGRESS_COMPONENT_ID}-optimistic`, componentId: PROGRESS_COMPONENT_ID, content: { kind: "docRuntime", drafts: { a: 1 } } };
    keeperWith(fake, copy);
    await vi.advanceTimersByTimeAsync(2000);
    expect(fake.calls).toMatchObject([{ op: "create", content: { drafts: { a: 1 } } }]);
  });

  it("folds the form's values into the drafts when it saves", async () => {
    const fake = fakePersistence();
    const form = createDocumentFormStore();
    form.registerComponent("email", false, "ada@example.com");
    const keeper = createProgressKeeper("doc1", null);
    keeper.configure({ enabled: true, persistence: fake.persistence, formStore: form });
    keeper.update((record) => ({ ...record, navigation: { activePagePath: "intro" } }), { flush: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(fake.calls[0].content).toMatchObject({ drafts: { email: "ada@example.com" }, navigation: { activePagePath: "intro" } });
  });

  it("forces a pending save even when the view goes away", async () => {
    const fake = fakePersistence();
    const keeper = keeperWith(fake);
    keeper.update(draft("a", 1));
    void keeper.flush();
    keeper.suspend();
    await vi.advanceTimersByTimeAsync(0);
    expect(fake.calls).toHaveLength(1);
  });

  it("puts the pending record into the persisted cache before the flush returns, for a page that unloads at once", () => {
    const fake = fakePersistence();
    const keeper = keeperWith(fake);
    keeper.update((record) => ({ ...record, components: { tabs: { value: "stove" } } }), { flush: true });
    void keeper.flush();
    // No timer and no answer of the service has run: the kept copy is already written out.
    expect(fake.cached.at(-1)?.content).toMatchObject({ components: { tabs: { value: "stove" } } });
    expect(fake.persisted).toEqual([fake.cached.length]);
  });

  it("sends its newer record when the service answers with an older copy under the same id", async () => {
    const fake = fakePersistence();
    const kept = { id: "srv-1", componentId: PROGRESS_COMPONENT_ID, content: { kind: "docRuntime", updatedAt: "2026-05-01T09:00:00.000Z", components: { tabs: { value: "stove" } } } };
    const keeper = keeperWith(fake, kept);
    keeper.receiveServerCopy({ ...kept, content: { kind: "docRuntime", updatedAt: "2026-05-01T08:00:00.000Z", components: { tabs: { value: "tent" } } } });
    expect(keeper.getRecord().components).toEqual({ tabs: { value: "stove" } });
    await vi.advanceTimersByTimeAsync(2000);
    expect(fake.calls).toMatchObject([{ op: "update", id: "srv-1", content: { components: { tabs: { value: "stove" } } } }]);
  });

  it("puts an unsaved record back into the cached lists when they are fetched again without it", async () => {
    const fake = fakePersistence({ failures: 99 });
    const keeper = keeperWith(fake);
    keeper.update(draft("answer", "a half"));
    await vi.advanceTimersByTimeAsync(CACHE_WRITE_DELAY_MS);
    const writes = fake.cached.length;
    keeper.receiveServerCopy(null);
    await vi.advanceTimersByTimeAsync(CACHE_WRITE_DELAY_MS);
    expect(fake.cached.length).toBe(writes + 1);
    expect(fake.cached.at(-1)).toMatchObject({ id: `doc1:${PROGRESS_COMPONENT_ID}-optimistic`, content: { drafts: { answer: "a half" } } });
  });
});
