// @ts-check
// Component forms in the real program against the stand-in: an author inserts a slider and sets its range in the
// slider's form, writes a result's formula with a chip for an input, and the saved document's reader uses both,
// also after the editor is opened again. An author adds a tab in the tabs form, names it, writes its content and
// inserts a checkbox into it from the tab's own picker, and the reader shows the new tab with both.
import assert from 'node:assert/strict';
import { press as pressControl, typeKeys } from '../lib/controls.mjs';
import { openEditor, savedHolding } from '../lib/editor.mjs';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const CONTENT = '[data-testid="Editor"] .markdown-editor-content-area';

const ORDER = `Order sheet

<Input.Number name="price" label="Price" value={4} />

<Input.Number name="qty" label="Quantity" value={3} />

<Result label="Total" />

How many guests?`;

/**
 * Puts the focus in a field, its text selected, and types over it. The editor scrolls inside its own pane, where
 * the driver does not reach fields below the fold on its own.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} selector @param {string} text
 */
async function typeInto(session, selector, text) {
  await session.waitForScript(`the field ${selector}`, `return !!document.querySelector('${selector}');`, 30_000);
  await session.execute(`const el = document.querySelector('${selector}'); el.scrollIntoView({ block: 'center' }); el.focus(); if (el.select) el.select();`);
  await typeKeys(session, text);
}

/** Presses a control scrolled to the middle of the editor, clear of its toolbar. @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id */
const press = (session, id) => pressControl(session, id, { centre: true });

/** The frame of the slider, marked so that its controls can be found. */
const markSliderFrame = `const frame = [...document.querySelectorAll('[data-jsx-editor-frame]')].find((el) => el.querySelector('[data-testid="InputForm.Slider"]'));
  if (!frame) return false;
  frame.setAttribute('data-e2e', 'slider');
  return true;`;

test('an author sets a slider range and a result formula in their forms, and the reader uses both', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Party order', content: ORDER, login: h.testAccount.login, accessScope: 'ANYONE', status: 'PUBLISHED' });
  const session = await signedInReader(h);
  const editor = `${START}doc/desktop-route/update/index.html?docId=${docId}`;
  await session.navigate(editor);
  await pageIsLive(session);
  await session.waitForScript('the result form', `return !!${byTestId('ResultForm.Input.Formula')};`, 60_000);

  // A slider on a new line after the question.
  await session.waitForScript(
    'the last line',
    `const p = [...document.querySelectorAll('${CONTENT} > p')].find((el) => el.textContent === 'How many guests?');
     if (p) p.setAttribute('data-e2e', 'question');
     return !!p;`,
    30_000,
  );
  const line = await session.find(`${CONTENT} > p[data-e2e="question"]`);
  await session.click(line);
  await session.command('POST', `/element/${await session.find(CONTENT)}/value`, { text: '\uE010\uE007' });
  await press(session, 'Editor.Toolbar.InsertComponent');
  await press(session, 'ContentForm.InsertComponentMenu.Input.Slider');
  await session.waitForScript('the slider form', markSliderFrame, 30_000);
  await typeInto(session, '[data-e2e="slider"] [data-testid="InputForm.Input.Label"]', 'Guests');
  await session.execute(`document.querySelector('[data-e2e="slider"] [data-testid="JsxEditor.ActionMenu.Trigger"]').scrollIntoView({ block: 'center' });`);
  await session.click(await session.find('[data-e2e="slider"] [data-testid="JsxEditor.ActionMenu.Trigger"]'));
  await session.click(await session.find('[data-e2e="slider"] [data-testid="JsxEditor.ActionMenu.Personalization"]'));
  await typeInto(session, '[data-e2e="slider"] [data-testid="InputForm.Input.MinValue"]', '10');
  await typeInto(session, '[data-e2e="slider"] [data-testid="InputForm.Input.MaxValue"]', '40');
  const range = await session.waitForScript('the slider form over the new range', `const s = document.querySelector('[data-e2e="slider"] [data-testid="InputForm.Slider"]'); return s && s.min === '10' && s.max === '40' ? [s.min, s.max] : null;`, 15_000);
  assert.deepEqual(range, ['10', '40']);
  await painted(session);
  await h.saveScreenshot(session, 'slider form with its personalization');

  // The formula: a suggestion becomes a chip, the rest is typed.
  await typeInto(session, '[data-testid="ResultForm.Input.Formula"]', 'pr');
  const offered = await session.waitForScript('the suggestions', `const list = ${byTestId('ResultForm.Suggestions')}; return list && [...list.querySelectorAll('button')].map((b) => b.textContent);`, 15_000);
  assert.deepEqual(offered, ['Price']);
  await press(session, 'ResultForm.Suggestion.price');
  await session.waitForScript('the price chip', `return !!${byTestId('ResultForm.VariableChip.price')};`, 15_000);
  await typeKeys(session, ' * qty each');
  // Leaving the line turns the typed name into a chip too.
  await session.execute(`${byTestId('DocForm.Input.Name')}.focus();`);
  await session.waitForScript('the quantity chip', `return !!${byTestId('ResultForm.VariableChip.qty')};`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'result form with chips');
  await savedHolding(h, session, docId, (content) => /formula="price \* qty"/.test(content) && content.includes(' each'));

  // Opened again, the editor shows what was written.
  await session.navigate(editor);
  await pageIsLive(session);
  const reopened = await session.waitForScript(
    'the forms again',
    `const chips = [...document.querySelectorAll('[data-testid^="ResultForm.VariableChip."]')].map((c) => c.getAttribute('data-testid').split('.').pop());
     const slider = document.querySelector('[data-testid="InputForm.Slider"]');
     return chips.length > 0 && slider ? { chips, min: slider.min, max: slider.max, line: ${byTestId('ResultForm.Input.Formula')}.textContent.replace(/\\u200B/g, '') } : null;`,
    60_000,
  );
  assert.deepEqual(reopened, { chips: ['price', 'qty'], min: '10', max: '40', line: 'Price * Quantity each' });

  // The reader: the slider ranges from 10 to 40 and the result computes 4 × 3. The inputs register their values
  // once mounted, so until both have, the result counts the missing one as 0.
  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  await pageIsLive(session);
  const reader = await session.waitForScript(
    'the reader computing 12 each',
    `const slider = document.querySelector('input[data-testid="slider-input"]');
     const result = ${byTestId('Result.Value')};
     return slider && result && result.textContent === '12 each' ? { min: slider.min, max: slider.max } : null;`,
    60_000,
  );
  assert.deepEqual(reader, { min: '10', max: '40' });
  await painted(session);
  await h.saveScreenshot(session, 'reader with the slider and result');
}, { timeoutMs: 300_000 });

const EVERY_DAY = ['monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday', 'sunday'].map((day) => ({ day, windows: [['09:00', '17:00']] }));

const SALON = `Salon

<Booking id="salon" label="Haircut" duration={30} timezone="UTC" schedule={${JSON.stringify({ weekly: EVERY_DAY })}} />

<Board id="plan-board" label="Launch plan" contributions="all" />

The end.`;

/** The date key of the first Monday at least two days after now (UTC), and of the Tuesday after it. */
function nextMondayAndTuesday() {
  const day = new Date();
  day.setUTCHours(12, 0, 0, 0);
  day.setUTCDate(day.getUTCDate() + 2);
  while (day.getUTCDay() !== 1) day.setUTCDate(day.getUTCDate() + 1);
  const monday = day.toISOString().slice(0, 10);
  day.setUTCDate(day.getUTCDate() + 1);
  return { monday, tuesday: day.toISOString().slice(0, 10) };
}

/**
 * Picks a choice of a drop-down list. The driver cannot press an option of the system's list and arrow keys are
 * slow on a loaded machine, so the choice is made as the list itself makes it: its value set, then its change sent.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} selector @param {string} value
 */
async function choose(session, selector, value) {
  await session.waitForScript(`the list ${selector}`, `return !!document.querySelector('${selector} option[value="${value}"]');`, 30_000);
  await session.execute(
    `const list = document.querySelector('${selector}'); list.scrollIntoView({ block: 'center' }); list.focus();
     Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(list, '${value}');
     list.dispatchEvent(new Event('change', { bubbles: true }));`,
  );
  await session.waitForScript(`${value} chosen in ${selector}`, `return document.querySelector('${selector}').value === '${value}';`, 15_000);
}

/**
 * Presses a form's button from the keyboard. The frame is drawn again after each change, and a pointer press right
 * after one can land while the button is being laid out anew.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id
 */
async function pressByKey(session, id) {
  await session.waitForScript(`the control ${id}`, `return !!${byTestId(id)} && !${byTestId(id)}.disabled;`, 30_000);
  await session.execute(`${byTestId(id)}.scrollIntoView({ block: 'center' });`);
  await session.command('POST', `/element/${await session.find(`[data-testid="${id}"]`)}/value`, { text: '\uE007' });
}

/** The reader's slot times on a day of the booking, after choosing that day in its calendar. */
const readerSlots = (day) => `const block = ${byTestId('Booking.salon')};
  const cell = ${byTestId(`Booking.Calendar.Day.${day}`)};
  if (!block) return null;
  if (!cell) { block.querySelector('[aria-label="Next month"]')?.click(); return null; }
  if (cell.getAttribute('aria-disabled') === 'true') return { disabled: true };
  if (cell.getAttribute('aria-pressed') !== 'true') { cell.click(); return null; }
  return { disabled: false, slots: [...block.querySelectorAll('[data-testid^="Booking.Slot."]')].map((slot) => slot.dataset.testid.slice('Booking.Slot.'.length + 11, 'Booking.Slot.'.length + 16)) };`;

test('an author edits a booking schedule and board columns in their forms, and the reader offers and shows them', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Salon', content: SALON, login: h.testAccount.login, accessScope: 'ANYONE', status: 'PUBLISHED' });
  const { monday, tuesday } = nextMondayAndTuesday();
  const session = await signedInReader(h);
  const editor = `${START}doc/desktop-route/update/index.html?docId=${docId}`;
  await session.navigate(editor);
  await pageIsLive(session);
  await session.waitForScript('the booking form', `return !!${byTestId('ScheduleEditor.Window.0.0.End')} && !!${byTestId('BoardForm.AddColumn')};`, 60_000);

  // Hour-long slots; Monday ends at noon and gets an afternoon window after a break; Tuesday is closed.
  await choose(session, '[data-testid="BookingForm.Select.Duration"]', '60');
  await choose(session, '[data-testid="ScheduleEditor.Window.0.0.End"]', '12:00');
  await pressByKey(session, 'ScheduleEditor.AddWindow.0');
  const added = await session.waitForScript('the afternoon window', `const s = ${byTestId('ScheduleEditor.Window.0.1.Start')}; const e = ${byTestId('ScheduleEditor.Window.0.1.End')}; return s && e ? [s.value, e.value] : null;`, 15_000);
  assert.deepEqual(added, ['12:15', '17:00']);
  // Key by key: each key rewrites the schedule and redraws the preview, which a loaded machine takes its time over.
  await typeInto(session, '[data-testid="ScheduleEditor.Input.BlackoutDates"]', tuesday.slice(0, 1));
  for (const key of `${tuesday.slice(1)},`) await typeKeys(session, key);
  await session.waitForScript('the blackout date', `return ${byTestId('ScheduleEditor.Input.BlackoutDates')}.value === '${tuesday},';`, 30_000);
  await painted(session);
  await h.saveScreenshot(session, 'booking form with two Monday windows');

  // A fourth column named Review, with an initial card.
  await pressByKey(session, 'BoardForm.AddColumn');
  await typeInto(session, '[data-testid="BoardForm.Column.3.Title"]', 'Review');
  await pressByKey(session, 'BoardForm.Column.3.AddCard');
  await session.waitForScript('the card dialog', `return !!${byTestId('Board.Editor.Title')};`, 15_000);
  await typeInto(session, '[data-testid="Board.Editor.Title"]', 'Check the slides');
  await press(session, 'Board.Editor.Save');
  await session.waitForScript('the initial card', `return !${byTestId('Board.Editor')} && ${byTestId('BoardForm.Column.3')}?.textContent.includes('Check the slides');`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'board form with a review column');
  await savedHolding(h, session, docId, (content) => content.includes('Check the slides'));

  // Opened again, the forms show what was written.
  await session.navigate(editor);
  await pageIsLive(session);
  const reopened = await session.waitForScript(
    'the forms again',
    `const start = ${byTestId('ScheduleEditor.Window.0.1.Start')};
     const column = ${byTestId('BoardForm.Column.3.Title')};
     return start && column ? { start: start.value, duration: ${byTestId('BookingForm.Select.Duration')}.value, blackout: ${byTestId('ScheduleEditor.Input.BlackoutDates')}.value, column: column.value, card: ${byTestId('BoardForm.Column.3')}.textContent.includes('Check the slides') } : null;`,
    60_000,
  );
  assert.deepEqual(reopened, { start: '12:15', duration: '60', blackout: tuesday, column: 'Review', card: true });

  // The reader: Monday offers the hours of both windows, Tuesday none, and the board has the Review column.
  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  await pageIsLive(session);
  const mondaySlots = await session.waitForScript('Monday in the booking', readerSlots(monday), 60_000);
  assert.deepEqual(mondaySlots, { disabled: false, slots: ['09:00', '10:00', '11:00', '12:15', '13:15', '14:15', '15:15'] });
  assert.deepEqual(await session.waitForScript('Tuesday in the booking', readerSlots(tuesday), 30_000), { disabled: true });
  const columns = await session.waitForScript(
    'the board columns',
    `const board = ${byTestId('Board.plan-board')};
     const titles = board ? [...board.querySelectorAll('[data-testid^="Board.Column."]')].map((column) => column.firstElementChild.textContent) : [];
     return titles.length === 4 ? titles : null;`,
    60_000,
  );
  assert.deepEqual(columns, ['To do · 0', 'In progress · 0', 'Done · 0', 'Review · 0']);
  await session.execute(`${byTestId('Booking.salon')}.scrollIntoView({ block: 'start' });`);
  await painted(session);
  await h.saveScreenshot(session, 'reader with the edited booking and board');
}, { timeoutMs: 300_000 });

const PACKING = `Packing list

<Tabs id="packing">
<Tabs.Item label="Tent">
Poles and pegs.
</Tabs.Item>
</Tabs>`;

test('an author adds a tab in the tabs form and the reader shows it', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Packing list', content: PACKING, login: h.testAccount.login, accessScope: 'ANYONE', status: 'PUBLISHED' });
  const session = await signedInReader(h);
  await openEditor(session, docId);

  // A new tab takes the focus in its label; its content is written in its own editor.
  await press(session, 'TabsForm.AddTab');
  await session.waitForScript('the new tab\'s label in focus', `return document.activeElement === ${byTestId('TabsForm.Tab.Label.1')};`, 30_000);
  await typeKeys(session, 'Food');
  await session.click(await session.find('[data-testid="TabsForm.Panel.1"] [contenteditable="true"]'));
  await typeKeys(session, 'Rice and tea');
  // Inside the tab the insert button offers the picker of a tab, its own section first, and inserts into the tab.
  await session.click(await session.find('[data-testid="Editor.Toolbar.InsertComponent"]'));
  const sections = await session.waitForScript('the picker inside the tab', `const menu = ${byTestId('ContentForm.InsertComponentMenu')}; return menu && [...menu.querySelectorAll('h6')].map((h) => h.textContent);`, 15_000);
  assert.equal(sections[0], 'Layout', JSON.stringify(sections));
  await painted(session);
  await h.saveScreenshot(session, 'insert menu inside a tab');
  await session.click(await session.find('[data-testid="ContentForm.InsertComponentMenu.Input.Checkbox"]'));
  await session.waitForScript('the checkbox in the tab', `return !!document.querySelector('[data-testid="TabsForm.Panel.1"] [data-jsx-editor-frame]');`, 15_000);
  // Leaving the tab's editor hands its text to the document.
  await session.execute(`${byTestId('DocForm.Input.Name')}.focus();`);
  const since = await h.devservice.lastRequest();
  await painted(session);
  await h.saveScreenshot(session, 'tabs form with a new tab');

  // Saved: the stand-in answered a save that came after the last edit.
  await waitFor('the save of the new tab', async () => (await h.devservice.requests({ path: '/graphql', since })).find((r) => r.operationName === 'UpdateDoc' && r.status === 200), { timeoutMs: 30_000 });
  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);

  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  await pageIsLive(session);
  const tabs = await session.waitForScript('the reader\'s tabs', `const tabs = [...document.querySelectorAll('[data-testid^="Tabs.Tab:"]')].map((tab) => tab.textContent); return tabs.length === 2 ? tabs : null;`, 60_000);
  assert.deepEqual(tabs, ['Tent', 'Food']);
  await press(session, 'Tabs.Tab:1');
  const content = await session.waitForScript(
    'the new tab\'s content',
    `const panel = ${byTestId('Tabs.Content')}; return panel && panel.textContent.includes('Rice') ? { text: panel.textContent, checkbox: !!panel.querySelector('[data-testid="checkbox-input"]') } : null;`,
    15_000,
  );
  assert.deepEqual(content, { text: 'Rice and tea', checkbox: true });
  await painted(session);
  await h.saveScreenshot(session, 'reader with the new tab');
}, { timeoutMs: 120_000 });
