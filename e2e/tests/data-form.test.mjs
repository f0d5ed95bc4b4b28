// @ts-check
// The Data form in the real program against the stand-in: an author types over a cell of the fruit table's grid,
// adds a row from the row menu, pastes a tab-separated block copied from elsewhere, drags over the cells and
// copies them, clears a cell and types it anew; the saved document's bar chart draws the new rows, also after the
// editor is opened again.
import assert from 'node:assert/strict';
import { press as pressControl, typeKeys } from '../lib/controls.mjs';
import { savedHolding } from '../lib/editor.mjs';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';
import { ELEMENT } from '../lib/webdriver.mjs';

const START = 'app://localhost/';

const FRUIT = `Fruit stall

<Data label="Fruit" source={{"type":"data","data":[{"label":"Apples","value":3}]}} />

<Chart.Bar label="Fruit sold" dataId="Fruit" />

Sold this week.`;

/** The grid's body rows, cells joined by "|". */
const GRID_ROWS = `const grid = ${byTestId('DataGridEditor')};
  if (!grid) return null;
  const rows = {};
  for (const input of grid.querySelectorAll('[data-testid^="DataGridEditor.Input.Cell."]')) {
    const [row, column] = input.getAttribute('data-testid').split('.').slice(-2).map(Number);
    (rows[row] ??= [])[column] = input.value;
  }
  return Object.keys(rows).sort((a, b) => a - b).map((row) => rows[row].join('|'));`;

/** Presses a control scrolled to the middle of the editor, clear of its toolbar. @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id */
const press = (session, id) => pressControl(session, id, { centre: true });

/**
 * A drag of the mouse from one element's centre to another's.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} fromId @param {string} toId
 */
async function drag(session, fromId, toId) {
  const [from, to] = [await session.find(`[data-testid="${fromId}"]`), await session.find(`[data-testid="${toId}"]`)];
  await session.mouse([
    { type: 'pointerMove', duration: 0, origin: { [ELEMENT]: from }, x: 0, y: 0 },
    { type: 'pointerDown', button: 0 },
    { type: 'pointerMove', duration: 150, origin: { [ELEMENT]: from }, x: 30, y: 10 },
    { type: 'pointerMove', duration: 250, origin: { [ELEMENT]: to }, x: 0, y: 0 },
    { type: 'pointerUp', button: 0 },
  ]);
}

/**
 * Puts a text on the system clipboard the way a person copies it from another program's text: select it, Ctrl+C.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} text
 */
async function copyFromElsewhere(session, text) {
  await session.execute(
    `const area = document.createElement('textarea');
     area.setAttribute('data-e2e', 'elsewhere');
     area.value = arguments[0];
     document.body.appendChild(area);
     area.focus();
     area.select();`,
    text,
  );
  await typeKeys(session, 'c', { control: true });
  await session.execute(`document.querySelector('[data-e2e="elsewhere"]').remove();`);
}

/**
 * What the system clipboard holds, read by pasting it into a field of its own.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 */
async function clipboardText(session) {
  await session.execute(
    `const area = document.createElement('textarea');
     area.setAttribute('data-e2e', 'clipboard');
     document.body.appendChild(area);
     area.focus();`,
  );
  await typeKeys(session, 'v', { control: true });
  const text = await session.waitForScript('the pasted clipboard', `return document.querySelector('[data-e2e="clipboard"]').value || null;`, 15_000);
  await session.execute(`document.querySelector('[data-e2e="clipboard"]').remove();`);
  return text;
}

test('an author edits the fruit table in its grid, pastes and copies cells, and the reader’s chart draws the rows', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Fruit stall', content: FRUIT, login: h.testAccount.login, accessScope: 'ANYONE', status: 'PUBLISHED' });
  const session = await signedInReader(h, { height: 900 });
  const editor = `${START}doc/desktop-route/update/index.html?docId=${docId}`;
  await session.navigate(editor);
  await pageIsLive(session);
  assert.deepEqual(await session.waitForScript('the fruit grid', GRID_ROWS, 60_000), ['Apples|3']);

  // Typing into a selected cell replaces its value.
  await press(session, 'DataGridEditor.Input.Cell.0.1');
  await typeKeys(session, '4');
  await session.waitForScript('the typed value', `return ${byTestId('DataGridEditor.Input.Cell.0.1')}.value === '4';`, 15_000);

  // The row menu opens on the second press of the row's grip: the first selects the row.
  await press(session, 'DataGridEditor.RowActions.Trigger.0');
  await press(session, 'DataGridEditor.RowActions.Trigger.0');
  await session.waitForScript('the row menu', `return !!${byTestId('DataGridEditor.RowActions.AddBelow.0')};`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'data grid row menu');
  await press(session, 'DataGridEditor.RowActions.AddBelow.0');
  assert.deepEqual(await session.waitForScript('the added row', `const rows = (() => { ${GRID_ROWS} })(); return rows?.length === 2 ? rows : null;`, 15_000), ['Apples|4', '|']);

  // A block of two lines copied from elsewhere fills the new row and one more.
  await copyFromElsewhere(session, 'Pears\t5\nPlums\t2\n');
  await press(session, 'DataGridEditor.Input.Cell.1.0');
  await typeKeys(session, 'v', { control: true });
  const pasted = await session.waitForScript('the pasted rows', `const rows = (() => { ${GRID_ROWS} })(); return rows?.length === 3 ? rows : null;`, 15_000);
  assert.deepEqual(pasted, ['Apples|4', 'Pears|5', 'Plums|2']);
  await painted(session);
  await h.saveScreenshot(session, 'data grid after the paste');

  // A drag over the cells selects them; Ctrl+C puts them on the clipboard as tab-separated lines.
  await drag(session, 'DataGridEditor.Input.Cell.0.0', 'DataGridEditor.Input.Cell.2.1');
  const selected = await session.waitForScript('the dragged range', `const cells = document.querySelectorAll('[data-testid="DataGridEditor"] .data-grid-cell-selected'); return cells.length === 6 ? cells.length : null;`, 15_000);
  assert.equal(selected, 6);
  await painted(session);
  await h.saveScreenshot(session, 'data grid with a dragged range');
  await typeKeys(session, 'c', { control: true });
  assert.equal(await clipboardText(session), 'Apples\t4\nPears\t5\nPlums\t2');

  // Backspace clears a selected cell; what is typed next fills it.
  await press(session, 'DataGridEditor.Input.Cell.2.1');
  await typeKeys(session, '\uE003');
  await session.waitForScript('the cleared cell', `return ${byTestId('DataGridEditor.Input.Cell.2.1')}?.value === '';`, 15_000);
  await typeKeys(session, '3');
  await session.waitForScript('the retyped cell', `return ${byTestId('DataGridEditor.Input.Cell.2.1')}?.value === '3';`, 15_000);
  await savedHolding(h, session, docId, (content) => /"label":"Plums","value":"?3"?\}/.test(content));

  // Opened again, the grid holds what was written.
  await session.navigate(editor);
  await pageIsLive(session);
  assert.deepEqual(await session.waitForScript('the grid again', `const rows = (() => { ${GRID_ROWS} })(); return rows?.length === 3 ? rows : null;`, 60_000), ['Apples|4', 'Pears|5', 'Plums|3']);

  // Switching to the submissions source shows its fields; switching back finds the typed rows kept.
  const switched = await h.devservice.lastRequest();
  await press(session, 'DataForm.Button.SourceType.submissions');
  await session.waitForScript('the submissions fields', `return !!${byTestId('DataForm.Select.SourceComponent')} && !${byTestId('DataGridEditor')};`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'data form with the submissions source');
  await press(session, 'DataForm.Button.SourceType.data');
  assert.deepEqual(await session.waitForScript('the rows kept', `const rows = (() => { ${GRID_ROWS} })(); return rows?.length === 3 ? rows : null;`, 15_000), ['Apples|4', 'Pears|5', 'Plums|3']);
  // Back where it was saved, the document may need no save at all; whatever was sent meanwhile must have ended
  // with the rows as the data source.
  await waitFor('the rows stored as the data source', async () => {
    const sending = (await h.devservice.requests({ path: '/graphql', since: switched })).some((r) => r.operationName === 'UpdateDoc' && !r.closed);
    const { content } = await h.devservice.call('GET', `/docs/${docId}`);
    return (!sending && /"type":"data"/.test(content) && content.includes('Plums')) || undefined;
  }, { timeoutMs: 30_000 });

  // The reader's bar chart draws the three rows.
  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  await pageIsLive(session);
  const legend = await session.waitForScript(
    'the chart legend',
    `const rows = [...document.querySelectorAll('[data-testid="Chart.Legend.Row"]')].map((row) => [...row.children].map((part) => part.textContent).join('='));
     return rows.length === 3 && document.querySelector('[data-testid="Chart.Canvas"] svg') ? rows : null;`,
    60_000,
  );
  assert.deepEqual(legend, ['Apples=4', 'Pears=5', 'Plums=3']);
  await painted(session);
  await h.saveScreenshot(session, 'reader chart from the edited grid');
}, { timeoutMs: 300_000 });
