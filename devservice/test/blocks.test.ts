import assert from 'node:assert/strict';
import { test } from 'node:test';
import { findBlock } from '../src/access/blocks.ts';

test('a block\'s string attributes are found by its id, whatever the other attributes hold', () => {
  const text = [
    '<Board id="other" contributions="all" />',
    '<Board label="Tasks" columns={[{"id": "a", "title": "x > y"}]} id=\'tasks\' contributions={"collaborators"} hidden />',
    '<Calendar id="tasks" contributions="private" />',
  ].join('\n\n');
  const cases: { names: string[]; id: string; expected: Record<string, string | true> | null }[] = [
    { names: ['Board'], id: 'tasks', expected: { label: 'Tasks', id: 'tasks', contributions: 'collaborators', hidden: true } },
    { names: ['Calendar'], id: 'tasks', expected: { id: 'tasks', contributions: 'private' } },
    { names: ['Board'], id: 'other', expected: { id: 'other', contributions: 'all' } },
    { names: ['Board'], id: 'missing', expected: null },
  ];
  for (const { names, id, expected } of cases) {
    const block = findBlock([null, text], names, id);
    assert.deepEqual(block?.attributes ?? null, expected, `${names[0]} ${id}`);
  }
  assert.equal(findBlock(['<Board id="x" contributions="all"'], ['Board'], 'x'), null, 'an unfinished tag is no block');
});
