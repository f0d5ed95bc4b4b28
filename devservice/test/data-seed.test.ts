import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { DATA_SEED } from '../src/store/seed-data.ts';
import { startWithCallers, type Callers } from './support/callers.ts';

let c: Callers;

before(async () => {
  c = await startWithCallers();
});
after(() => c.fixture.stop());

describe('the habit log', () => {
  const variables = (offset: number) => ({ docId: DATA_SEED.docs.habits, componentId: DATA_SEED.habitLog, offset, limit: 50 });

  test('gives its author sixty entries in two pages, newest first', async () => {
    const pages = [];
    for (const offset of [0, 50]) pages.push((await c.reader.data('DocViewerInteractionsByComponent', variables(offset))).node.viewerInteractions);
    assert.deepEqual(pages.map((page) => [page.nodes.length, page.pageInfo.hasNextPage]), [[50, true], [10, false]]);
    const entries = pages.flatMap((page) => page.nodes);
    assert.equal(entries[0].id, 'int_habit_59');
    const habits: Record<string, number> = {};
    for (const entry of entries) habits[entry.content.values.habit] = (habits[entry.content.values.habit] ?? 0) + 1;
    assert.deepEqual(habits, { Reading: 30, Running: 15, Piano: 15 });
  });

  test('keeps the entries from other readers', async () => {
    const seen = (await c.writer.data('DocInteractionsByComponent', variables(0))).node.interactions;
    assert.deepEqual(seen.nodes, []);
  });
});
