// @ts-check
// A signed-in reader opens their habit log in the real program: its tables count the sixty entries they stored
// (more than one page of the service's lists), page and filter the entries, and draw them as a bar and a pie.
import assert from 'node:assert/strict';
import { consoleMessages, failingMessages, LogCursor } from '../lib/page-console.mjs';
import { byTestId, painted } from '../lib/page.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';
import { ELEMENT } from '../lib/webdriver.mjs';

const START = 'app://localhost/';
const SERIES_BLUE = 'rgb(37, 99, 235)';

/** Each Data block by its title: its status, its rows (cells joined by "|") and its page label. */
const DATA_BLOCKS = `return Object.fromEntries([...document.querySelectorAll('[data-testid="Data"]')].map((block) => [
  block.querySelector('[data-testid="Data.Title"]')?.textContent,
  {
    status: block.querySelector('[data-testid="Data.Status"]')?.textContent ?? null,
    rows: [...block.querySelectorAll('[data-testid="MarkdownTable.Row"]')].map((row) => [...row.children].map((cell) => cell.textContent).join('|')),
    page: block.querySelector('[data-testid="Data.PageLabel"]')?.textContent ?? null,
  },
]));`;

/**
 * An element of the Data block titled `title`.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} title
 * @param {string} id
 */
async function inBlock(session, title, id) {
  const found = await session.execute(
    `const block = [...document.querySelectorAll('[data-testid="Data"]')].find((b) => b.querySelector('[data-testid="Data.Title"]')?.textContent === arguments[0]);
     return block?.querySelector('[data-testid="' + arguments[1] + '"]') ?? null;`,
    title,
    id,
  );
  assert.ok(found, `${id} of ${title}`);
  return /** @type {Record<string, string>} */ (found)[ELEMENT];
}

/** A chart's legend and how many shapes it drew in the series colour. */
const chartState = (id) => `const chart = ${byTestId(id)};
  if (!chart) return null;
  const svg = chart.querySelector('[data-testid="Chart.Canvas"] svg');
  return {
    drawn: !!svg,
    blueShapes: svg ? [...svg.querySelectorAll('path')].filter((path) => getComputedStyle(path).fill === '${SERIES_BLUE}').length : 0,
    legend: [...chart.querySelectorAll('[data-testid="Chart.Legend.Row"]')].map((row) => row.textContent),
  };`;

test('a reader’s habit log counts their sixty stored entries, pages and filters them, and charts them', async (h) => {
  const session = await signedInReader(h, { env: { VELKORA_DEBUG: '1' } });
  const since = await h.devservice.lastRequest();

  await session.navigate(`${START}doc/desktop-route/index.html?docId=doc_habits`);
  const title = await session.waitForScript('the habit log', `return ${byTestId('DocDetailScreen.Title')}?.textContent || null;`, 60_000);
  assert.equal(title, 'Habit Log');

  // The entries come from the service in pages of fifty: two answered pages before the counts settle.
  const pages = await waitFor(
    'both pages of stored entries',
    async () => {
      const answered = (await h.devservice.requests({ since })).filter((r) => r.operationName === 'DocViewerInteractionsByComponent' && r.status === 200);
      return answered.length >= 2 ? answered.length : undefined;
    },
    { timeoutMs: 60_000 },
  );
  assert.ok(pages >= 2);

  const blocks = await session.waitForScript(
    'the three tables',
    `const blocks = (() => { ${DATA_BLOCKS} })();
     return Object.keys(blocks).length === 3 && blocks['Every entry']?.page ? blocks : null;`,
    30_000,
  );
  assert.deepEqual(blocks['Entries by habit'], { status: null, rows: ['Reading|30', 'Running|15', 'Piano|15'], page: null });
  assert.deepEqual(blocks['Minutes by habit'], { status: null, rows: ['Reading|600', 'Running|525', 'Piano|675'], page: null });
  assert.equal(blocks['Every entry'].page, 'Page 1 of 6');
  assert.deepEqual(blocks['Every entry'].rows.slice(0, 2), ['Reading|20|Chapter 30', 'Running|35|Park loop, day 59']);

  const bar = await session.waitForScript('the bar chart drawn', `const state = (() => { ${chartState('Chart.Bar')} })(); return state?.drawn ? state : null;`, 30_000);
  assert.deepEqual(bar, { drawn: true, blueShapes: 3, legend: ['Reading30', 'Running15', 'Piano15'] });
  const pie = await session.waitForScript('the pie chart drawn', `const state = (() => { ${chartState('Chart.Pie')} })(); return state?.drawn ? state : null;`, 30_000);
  assert.deepEqual(pie.legend, ['Reading:33.3% (600)', 'Running:29.2% (525)', 'Piano:37.5% (675)']);
  await session.execute(`${byTestId('Data')}.scrollIntoView({ block: 'start' });`);
  await painted(session);
  await h.saveScreenshot(session, 'habit log tables and bar chart');

  // Paging and filtering the sixty entries.
  await session.execute(`${byTestId('Chart.Pie')}.nextElementSibling?.scrollIntoView({ block: 'start' });`);
  await session.click(await inBlock(session, 'Every entry', 'Data.Button.NextPage'));
  const second = await session.waitForScript(
    'the second page of entries',
    `const blocks = (() => { ${DATA_BLOCKS} })(); return blocks['Every entry'].page === 'Page 2 of 6' ? blocks['Every entry'] : null;`,
    15_000,
  );
  assert.equal(second.rows.length, 10);
  assert.equal(second.rows[0], 'Reading|20|Chapter 25');

  await session.command('POST', `/element/${await inBlock(session, 'Every entry', 'Data.Input.Filter')}/value`, { text: 'PIANO' });
  const filtered = await session.waitForScript(
    'only the piano entries',
    `const blocks = (() => { ${DATA_BLOCKS} })(); return blocks['Every entry'].page === 'Page 1 of 2' ? blocks['Every entry'] : null;`,
    15_000,
  );
  assert.equal(filtered.rows.length, 10);
  assert.ok(filtered.rows.every((row) => row.startsWith('Piano|45|')), JSON.stringify(filtered.rows));
  await painted(session);
  await h.saveScreenshot(session, 'habit log entries filtered');

  assert.deepEqual(failingMessages(consoleMessages(new LogCursor(session.driver.logPath).next())), []);
}, { timeoutMs: 240_000 });

const HARBOUR = `Today at the harbour.

<Data label="Tides" source={{"type": "url", "url": "https://velkora.com/open-data/tides.json"}} />

<Data label="Ferries" source={{"type": "url", "url": "https://velkora.com/open-data/ferries.csv", "format": "csv"}} />

<Data label="Moorings" source={{"type": "url", "url": "https://velkora.com/open-data/moorings.json"}} />

<Data label="Weather" source={{"type": "url", "url": "javascript:fetch('https://velkora.com/open-data/tides.json')"}} />

<Chart.Bar label="High water" dataId="Tides" />`;

test('a signed-in reader sees tables fetched from open data addresses, without sign-in headers, and why others failed', async (h) => {
  await h.devservice.call('PUT', '/open-data/tides.json', { type: 'application/json', body: JSON.stringify({ data: [{ day: 'Mon', metres: 3.1 }, { day: 'Tue', metres: 3.4 }] }) });
  await h.devservice.call('PUT', '/open-data/ferries.csv', { type: 'text/csv', body: 'route,departs\nHarbour to Isle,09:15\n"Isle, north quay to Harbour",17:40\n' });
  const { id } = await h.devservice.call('POST', '/docs', { name: 'Harbour today', content: HARBOUR, login: 'writer@velkora.test', accessScope: 'ANYONE', status: 'PUBLISHED' });
  const session = await signedInReader(h);
  const since = await h.devservice.lastRequest();

  await session.navigate(`${START}doc/desktop-route/index.html?docId=${id}`);
  const blocks = await session.waitForScript(
    'the four data blocks settled',
    `const blocks = (() => { ${DATA_BLOCKS} })();
     return Object.keys(blocks).length === 4 && Object.values(blocks).every((block) => block.status !== 'Loading data...') ? blocks : null;`,
    60_000,
  );
  assert.deepEqual(blocks, {
    Tides: { status: null, rows: ['Mon|3.1', 'Tue|3.4'], page: null },
    Ferries: { status: null, rows: ['Harbour to Isle|09:15', 'Isle, north quay to Harbour|17:40'], page: null },
    Moorings: { status: 'Request failed with status 404', rows: [], page: null },
    Weather: { status: 'Unable to load data', rows: [], page: null },
  });
  const bar = await session.waitForScript('the tide chart drawn', `const state = (() => { ${chartState('Chart.Bar')} })(); return state?.drawn ? state : null;`, 30_000);
  assert.deepEqual(bar.legend, ['Mon3.1', 'Tue3.4']);

  // The addresses are fetched as any page would: no token, proof, key or cookie of the reader goes with them.
  const fetched = (await h.devservice.requests({ since })).filter((request) => request.path.startsWith('/open-data/'));
  assert.deepEqual(fetched.map((request) => request.path).sort(), ['/open-data/ferries.csv', '/open-data/moorings.json', '/open-data/tides.json']);
  for (const request of fetched) {
    assert.deepEqual(['authorization', 'dpop', 'x-api-key', 'cookie'].filter((name) => name in request.headers), [], request.path);
  }
  await session.execute(`${byTestId('Data')}.scrollIntoView({ block: 'start' });`);
  await painted(session);
  await h.saveScreenshot(session, 'open data tables');
  await session.execute(`${byTestId('Chart.Bar')}.scrollIntoView({ block: 'center' });`);
  await painted(session);
  await h.saveScreenshot(session, 'open data chart');
}, { timeoutMs: 180_000 });
