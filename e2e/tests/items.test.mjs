// @ts-check
// Readers plan a trip together in the real program: cards on a shared board, events in a shared club calendar and
// a private diary; another reader sees the shared ones only. A reader books a haircut, finds the booking after a
// reload, saves it as a calendar file and chooses another time. Nothing of a board shows through its card dialog.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pressAt as press, typeInto } from '../lib/controls.mjs';
import { byTestId, painted } from '../lib/page.mjs';
import { assertDialogHidesBoard } from '../lib/board-dialog.mjs';
import { Person } from '../lib/person.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { saveThroughDialog } from '../lib/save-dialog.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

/** @typedef {import('../lib/webdriver.mjs').WebDriverSession} Session */

const PLAN = `Plans for the weekend.

<Board id="trip-board" label="Trip plan" contributions="all" />

<Calendar id="club-calendar" label="Club calendar" timezone="Europe/Lisbon" contributions="shared" />

<Calendar id="diary" label="Private diary" timezone="Europe/Lisbon" contributions="private" />`;

const EVERY_DAY = ['monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday', 'sunday'].map((day) => ({ day, windows: [['08:00', '20:00']] }));
const SALON = `<Booking id="haircut" label="Haircut" duration={30} timezone="Europe/Lisbon" schedule={${JSON.stringify({ weekly: EVERY_DAY, bufferMinutes: 15, leadMinutes: 60 })}} />`;

/**
 * A published document of the seeded creator's, open to anyone, made for this test alone.
 * @param {import('../lib/harness.mjs').Harness} h
 */
async function creatorDocument(h, name, content) {
  const seed = await h.devservice.call('GET', '/seed');
  const { id } = await h.devservice.call('POST', '/docs', { userId: seed.creator, name, content, accessScope: 'ANYONE', status: 'PUBLISHED' });
  return `app://localhost/doc/desktop-route/index.html?docId=${id}`;
}

/** Brings an element into the middle of the view, as a reader scrolling to it. @param {Session} session */
const showTestId = (session, id) => session.execute(`${byTestId(id)}?.scrollIntoView({ block: 'center' });`);

/** The titles of the stored cards of a board column, top to bottom. */
const columnTitles = (columnId) =>
  `[...document.querySelectorAll('[data-testid="Board.Column.${columnId}"] [data-testid^="Board.Card."]')]
     .filter((card) => !card.dataset.testid.endsWith('-optimistic'))
     .map((card) => ['Pack the tent', 'Book the train'].find((title) => card.textContent.includes(title)) ?? card.textContent)`;

const cardIdOf = (title) =>
  `[...document.querySelectorAll('[data-testid^="Board.Card."]')].find((card) => card.textContent.includes(${JSON.stringify(title)}))?.dataset.testid.slice('Board.Card.'.length)`;

/** The stored events listed by one calendar. */
const calendarEvents = (calendarId) =>
  `[...document.querySelectorAll('[data-testid="Calendar.${calendarId}"] [data-testid^="Calendar.Event."]')]
     .filter((row) => !row.dataset.testid.endsWith('-optimistic')).map((row) => row.textContent)`;

/** @param {Session} session */
async function addCard(session, title) {
  await press(session, '[data-testid="Board.Add"]');
  await session.waitForScript('the card editor', `return !!${byTestId('Board.Editor.Title')};`, 15_000);
  await typeInto(session, '[data-testid="Board.Editor.Title"]', title);
  await press(session, '[data-testid="Board.Editor.Save"]');
  await session.waitForScript(`the card "${title}"`, `return !${byTestId('Board.Editor')} && ${columnTitles('todo')}.includes(${JSON.stringify(title)});`, 30_000);
}

/** Adds an all-day event for the selected day; answers what the form said about who sees it. @param {Session} session */
async function addEvent(session, calendarId, title) {
  await press(session, `[data-testid="Calendar.${calendarId}"] [data-testid="Calendar.Add"]`);
  const form = await session.waitForScript('the event form', `return ${byTestId('CalendarEvent.Title')} && ${byTestId('CalendarEvent.Form')}.textContent;`, 15_000);
  await typeInto(session, '[data-testid="CalendarEvent.Title"]', title);
  await press(session, '[data-testid="CalendarEvent.Save"]');
  await session.waitForScript(`the event "${title}"`, `return !${byTestId('CalendarEvent.Form')} && ${calendarEvents(calendarId)}.some((text) => text.includes(${JSON.stringify(title)}));`, 30_000);
  return form;
}

test('two readers share a board card and a calendar event but not a private one, and a moved card stays', async (h) => {
  const url = await creatorDocument(h, 'Weekend trip', PLAN);
  const first = await signedInReader(h);
  await first.navigate(url);
  await first.waitForScript('the empty board', `return ${byTestId('Board.Add')} && ${byTestId('Board.Column.todo')}.textContent.includes('No cards yet');`, 60_000);

  await addCard(first, 'Pack the tent');
  await addCard(first, 'Book the train');
  assert.deepEqual(await first.execute(`return ${columnTitles('todo')};`), ['Pack the tent', 'Book the train']);
  const trainId = await first.execute(`return ${cardIdOf('Book the train')};`);
  // The last card cannot go further down; up puts it first.
  assert.equal(await first.execute(`return ${byTestId(`Board.Down.${trainId}`)}.getAttribute('aria-disabled') ?? String(${byTestId(`Board.Down.${trainId}`)}.disabled);`), 'true');
  await press(first, `[data-testid="Board.Up.${trainId}"]`);
  await first.waitForScript('the train card first', `const titles = ${columnTitles('todo')}; return titles[0] === 'Book the train' && titles.length === 2;`, 30_000);

  const shared = await addEvent(first, 'club-calendar', 'Picnic');
  assert.ok(shared.includes('Visible to everyone with document access'), shared);
  const own = await addEvent(first, 'diary', 'Dentist');
  assert.ok(own.includes('Visible to you and document managers'), own);

  await first.navigate(url);
  const reloaded = await first.waitForScript(
    'the plan after a reload',
    `const titles = ${columnTitles('todo')}; const picnic = ${calendarEvents('club-calendar')}; const diary = ${calendarEvents('diary')};
     return titles.length === 2 && picnic.length === 1 && diary.length === 1 && { titles, picnic, diary };`,
    60_000,
  );
  assert.deepEqual(reloaded.titles, ['Book the train', 'Pack the tent']);
  assert.match(reloaded.picnic[0], /Picnic.*All day/);
  await showTestId(first, 'Board.trip-board');
  await painted(first);
  await h.saveScreenshot(first, 'board');

  await showTestId(first, 'Calendar.club-calendar');
  await painted(first);
  await h.saveScreenshot(first, 'calendar month');
  await press(first, '[data-testid="Calendar.club-calendar"] [data-testid="Calendar.View.agenda"]');
  await first.waitForScript('the agenda', `return ${byTestId('Calendar.club-calendar')}.textContent.includes('Events this month') && !document.querySelector('[data-testid="Calendar.club-calendar"] [data-testid="Calendar"]');`, 15_000);
  await painted(first);
  await h.saveScreenshot(first, 'calendar agenda');

  // The diary's event is the first reader's alone.
  await press(first, '[data-testid="Calendar.diary"] [data-testid^="Calendar.Event."]');
  const details = await first.waitForScript('the event details', `return ${byTestId('Calendar.Details.Visibility')}?.textContent;`, 15_000);
  assert.equal(details, 'Visible to the creator and document managers');
  await first.close();

  const { accounts } = await h.devservice.call('GET', '/accounts');
  const other = accounts.find((/** @type {{ login: string, sub: string }} */ account) => account.sub !== h.testAccount.sub);
  const second = await signedInReader(h, { login: { login: other.login, password: h.password }, account: other });
  await second.navigate(url);
  const seen = await second.waitForScript(
    'the plan for another reader',
    `const titles = ${columnTitles('todo')}; const picnic = ${calendarEvents('club-calendar')};
     const diary = ${byTestId('Calendar.diary')};
     return titles.length === 2 && picnic.length === 1 && diary && !diary.textContent.includes('Loading events') &&
       { titles, picnic, diary: ${calendarEvents('diary')}, empty: diary.textContent.includes('No events') };`,
    60_000,
  );
  assert.deepEqual(seen.titles, ['Book the train', 'Pack the tent']);
  assert.match(seen.picnic[0], /Picnic/);
  assert.deepEqual([seen.diary, seen.empty], [[], true]);
  await showTestId(second, 'Calendar.diary');
  await painted(second);
  await h.saveScreenshot(second, 'private diary for another reader');
}, { timeoutMs: 360_000 });

const CHORES = `Who does what this week.

<Board id="chores" label="Chores" contributions="all" />`;

/** Presses one key as a person at the keyboard would. @param {Session} session @param {string} value */
const key = (session, value) =>
  session.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }] });
const SPACE = '\uE00D';
const ARROW_RIGHT = '\uE014';
const ARROW_DOWN = '\uE015';

/** What the board's live region last said to a screen reader. */
const spoken = `return [...document.querySelectorAll('[id^="DndLiveRegion"]')].map((region) => region.textContent).join(' ');`;

/** Lifts a card by its handle with the keyboard, moves it with arrow keys (each announced) and drops it. @param {Session} session */
async function moveWithKeys(session, title, arrows, announced) {
  const cardId = await session.execute(`return ${cardIdOf(title)};`);
  await session.execute(`${byTestId(`Board.Drag.${cardId}`)}.focus();`);
  await key(session, SPACE);
  await session.waitForScript(`"${title}" lifted`, `${spoken.replace('return ', 'const said = ')} return ${byTestId(`Board.Drag.${cardId}`)}.getAttribute('aria-pressed') === 'true' && said.includes(${JSON.stringify(`Picked up card ${title}.`)});`, 15_000);
  for (const [index, arrow] of arrows.entries()) {
    await key(session, arrow);
    await session.waitForScript(`"${title}" over its next place`, `${spoken.replace('return ', 'const said = ')} return said.includes(${JSON.stringify(announced[index])});`, 15_000);
  }
  await key(session, SPACE);
}

test('a reader moves board cards with the keyboard and finds them where they were dropped after a reload', async (h) => {
  const url = await creatorDocument(h, 'Chores', CHORES);
  const reader = await signedInReader(h);
  await reader.navigate(url);
  await reader.waitForScript('the empty board', `return ${byTestId('Board.Add')} && ${byTestId('Board.Column.todo')}.textContent.includes('No cards yet');`, 60_000);
  await addCard(reader, 'Pack the tent');
  await addCard(reader, 'Book the train');

  // A click in the board shows its overlay scroll bar for a while; the card dialog over the board hides it.
  await showTestId(reader, 'Board.Columns');
  const person = await Person.at(h, reader);
  const tentId = await reader.execute(`return ${cardIdOf('Pack the tent')};`);
  await person.click(`[data-testid="Board.Edit.${tentId}"]`);
  await reader.waitForScript('the card dialog', `return ${byTestId('Board.Editor.Title')}?.value === 'Pack the tent';`, 15_000);
  await assertDialogHidesBoard(h, reader, person, '[data-testid="Board.Columns"]');
  await person.press('Escape');
  await reader.waitForScript('the card dialog closed', `return !${byTestId('Board.Editor')};`, 15_000);
  await showTestId(reader, 'Board.chores');

  // Down past the next card puts the first card last; right takes a card to the end of the next column. The
  // board shows a drop before the service has stored it: each move is stored before the next step.
  let since = await h.devservice.lastRequest();
  await moveWithKeys(reader, 'Pack the tent', [ARROW_DOWN], ['Over card Book the train.']);
  await reader.waitForScript('the tent card last', `const titles = ${columnTitles('todo')}; return titles.length === 2 && titles[0] === 'Book the train';`, 30_000);
  await h.devservice.answered('UpdateInteraction', since);
  since = await h.devservice.lastRequest();
  await moveWithKeys(reader, 'Book the train', [ARROW_RIGHT], ['At the end of column In progress.']);
  await reader.waitForScript('the train card in progress', `return ${columnTitles('doing')}.includes('Book the train') && !${columnTitles('todo')}.includes('Book the train');`, 30_000);
  await h.devservice.answered('UpdateInteraction', since);

  await reader.navigate(url);
  // The board first shows the copy of its cards kept from the last visit, then the service's answer.
  const expected = { todo: ['Pack the tent'], doing: ['Book the train'] };
  const board = `const todo = ${columnTitles('todo')}; const doing = ${columnTitles('doing')};`;
  const reloaded = await reader
    .waitForScript('the board after a reload as stored', `${board} return JSON.stringify({ todo, doing }) === ${JSON.stringify(JSON.stringify(expected))} && { todo, doing };`, 60_000)
    .catch(() => reader.execute(`${board} return { todo, doing };`));
  assert.deepEqual(reloaded, expected);
  await showTestId(reader, 'Board.chores');
  await painted(reader);
  await h.saveScreenshot(reader, 'board after keyboard moves');
}, { timeoutMs: 240_000 });

/** What the booking block shows now. */
const bookingState = `const block = ${byTestId('Booking.haircut')};
  return block && {
    booked: !!${byTestId('Booking.Booked')}, slots: block.querySelectorAll('[data-testid^="Booking.Slot."]').length,
    slot: ${byTestId('Booking.Booked.Slot')}?.textContent ?? null, footer: ${byTestId('Booking.Footer')}?.textContent,
    optimistic: [...block.querySelectorAll('[data-testid]')].some((element) => element.dataset.testid.endsWith('-optimistic')),
  };`;

/** @param {Session} session */
const bookingWhen = (session, what, condition) =>
  session.waitForScript(what, `const state = (() => { ${bookingState} })(); return state && (${condition}) ? state : null;`, 60_000);

test('a reader books a slot, keeps it after a reload, saves it as a calendar file and changes the time', async (h) => {
  const url = await creatorDocument(h, 'Salon', SALON);
  const session = await signedInReader(h);
  await session.navigate(url);
  const offered = await bookingWhen(session, 'the slots', 'state.slots > 0');
  assert.match(offered.footer, /^Lisbon · UTC\+0[01]:00 · 30 min$/);
  await showTestId(session, 'Booking.haircut');
  await painted(session);
  await h.saveScreenshot(session, 'booking grid');

  const slotId = await session.execute(`return document.querySelector('[data-testid^="Booking.Slot."]').dataset.testid;`);
  const start = slotId.slice('Booking.Slot.'.length);
  const since = await h.devservice.lastRequest();
  await press(session, `[data-testid="${slotId}"]`);
  await press(session, '[data-testid="Booking.Book"]');
  await bookingWhen(session, 'the booking', 'state.booked && !state.optimistic');
  await h.devservice.answered('CreateInteraction', since);

  await session.navigate(url);
  const kept = await bookingWhen(session, 'the booking after a reload', 'state.booked');
  assert.ok(kept.slot.endsWith(`${start.slice(11, 16)} - `) || kept.slot.includes(`${start.slice(11, 16)} - `), kept.slot);
  await painted(session);
  await h.saveScreenshot(session, 'booked');

  const before = new Set((await h.visibleWindows()).map((w) => w.id));
  await press(session, '[data-testid="Booking.AddToCalendar"]');
  const folder = mkdtempSync(join(tmpdir(), 'items-booking-'));
  await saveThroughDialog(h, before, join(folder, 'haircut.ics'));
  const file = await waitFor('the saved calendar file', async () => {
    const found = readdirSync(folder).find((name) => name.endsWith('.ics'));
    return found ? readFileSync(join(folder, found), 'utf8') : undefined;
  }, { timeoutMs: 20_000 });
  const compact = start.replace(/[-:]/g, '').slice(0, 15);
  assert.ok(file.startsWith('BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velkora//Booking//EN\r\nBEGIN:VEVENT\r\nSUMMARY:Haircut\r\n'), file);
  assert.ok(file.includes(`\r\nDTSTART;TZID=Europe/Lisbon:${compact}\r\n`), file);
  assert.ok(file.endsWith('END:VEVENT\r\nEND:VCALENDAR'), file);

  await press(session, '[data-testid="Booking.ChangeTime"]');
  await bookingWhen(session, 'the slots again', '!state.booked && state.slots > 0');
  await session.navigate(url);
  await bookingWhen(session, 'the slots after a reload', '!state.booked && state.slots > 0');
}, { timeoutMs: 300_000 });
