// Documents that draw tables and charts from stored submissions: a reader's habit log of sixty entries, more than
// one page of the service's interaction lists.
import type { Store } from './database.ts';
import type { SeedDoc } from './seed-doc.ts';

export const DATA_SEED = {
  docs: { habits: 'doc_habits' },
  habitLog: 'habit-log',
  entries: 60,
} as const;

const DAY = 86_400_000;

const HABITS = `Sixty days of practice, one entry a day.

<Data label="Entries by habit" source={{"type": "submissions", "componentId": "habit-log", "groupKey": "habit"}} />

<Chart.Bar dataId="Entries by habit" />

<Data label="Minutes by habit" source={{"type": "submissions", "componentId": "habit-log", "groupKey": "habit", "valueKey": "minutes"}} />

<Chart.Pie dataId="Minutes by habit" />

<Data label="Every entry" source={{"type": "submissions", "componentId": "habit-log", "aggregate": "none"}} />`;

/** Entry n (0 is the oldest): piano every fourth day, running on the other even days, reading on odd days. */
export function habitEntry(n: number): { habit: string; minutes: unknown; note: string } {
  if (n % 4 === 0) return { habit: 'Piano', minutes: 45, note: `Scales, day ${n + 1}` };
  if (n % 2 === 0) return { habit: 'Running', minutes: 35, note: `Park loop, day ${n + 1}` };
  return { habit: 'Reading', minutes: '20', note: `Chapter ${Math.ceil(n / 2)}` };
}

export function seedData(store: Store, doc: SeedDoc, people: { owner: string; reader: string }, now: number): void {
  doc(store, { id: DATA_SEED.docs.habits, userId: people.owner, name: 'Habit Log', slug: 'habit-log', summary: 'Sixty days in numbers.', listedPublicly: false, content: HABITS }, 1);
  for (let n = 0; n < DATA_SEED.entries; n += 1) {
    const created = new Date(now - (DATA_SEED.entries - n) * DAY).toISOString();
    store.interactions.insert({
      id: `int_habit_${String(n).padStart(2, '0')}`, docId: DATA_SEED.docs.habits, componentId: DATA_SEED.habitLog, userId: people.reader,
      deviceId: null, private: true, content: { kind: 'submit', values: habitEntry(n) }, created, modified: created,
    });
  }
}
