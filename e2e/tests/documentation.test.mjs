// @ts-check
// The component reference in the real program: the overview's index, a search that narrows it to the chart
// components, and a component's page with its live example and the example's source.
import assert from 'node:assert/strict';
import { byTestId, pageIsLive, painted } from '../lib/page.mjs';
import { test } from '../lib/runner.mjs';

const START = 'app://localhost/';

/** The slugs of the index's cards, in order. */
const CARDS = `return [...document.querySelectorAll('[data-testid^="ComponentIndex.Card."]')].map((card) => card.getAttribute('data-testid').slice('ComponentIndex.Card.'.length));`;

test('the component reference finds the chart components and shows a live example with its source', async (h) => {
  const session = await h.launch();
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});

  await session.navigate(`${START}documentation/index.html`);
  await pageIsLive(session);
  const all = await session.waitForScript('the component index', `const cards = (() => { ${CARDS} })(); return cards.length > 0 ? cards : null;`, 30_000);
  assert.equal(all.length, 53);
  assert.ok(all.includes('input-text-area') && all.includes('code-block'), JSON.stringify(all));
  await painted(session);
  await h.saveScreenshot(session, 'documentation overview');

  // Typing into the search field as a person would.
  const field = await session.find('[data-testid="ComponentIndex.Search"] input, input[data-testid="ComponentIndex.Search"]');
  await session.click(field);
  await session.command('POST', `/element/${field}/value`, { text: 'chart' });
  const found = await session.waitForScript('the search result', `const cards = (() => { ${CARDS} })(); return cards.length < 53 ? cards : null;`, 30_000);
  assert.deepEqual(found, ['chart-area', 'chart-bar', 'chart-line', 'chart-pie', 'data']);
  await painted(session);
  await h.saveScreenshot(session, 'documentation search chart');

  // A card leads to its component's page.
  await session.click(await session.find('[data-testid="ComponentIndex.Card.chart-bar"]'));
  const page = await session.waitForScript(
    'the Chart Bar page',
    `const example = ${byTestId('ComponentExample.Chart.Bar.0')};
     const heading = document.querySelector('[data-testid="DocumentationLayout.Content"] h1');
     return example && heading ? { href: location.href, heading: heading.textContent } : null;`,
    30_000,
  );
  assert.match(page.href, /\/documentation\/chart-bar\/?(index\.html)?$/);
  assert.match(page.heading, /^Chart Bar/);
  const example = await session.waitForScript(
    'the live chart and its source',
    `const example = ${byTestId('ComponentExample.Chart.Bar.0')};
     const preview = example.querySelector('[data-testid="ComponentExample.Preview"]');
     const source = example.querySelector('[data-testid="ComponentExample.Source"]');
     const drawn = preview.querySelector('svg');
     return drawn ? { preview: preview.textContent, source: source.textContent, error: !!preview.querySelector('[data-testid="MdxDocument.Error"]') } : null;`,
    30_000,
  );
  assert.equal(example.error, false);
  assert.match(example.preview, /Monthly revenue/);
  assert.match(example.source, /<Chart\.Bar label="Monthly revenue" dataId="Monthly revenue" \/>/);
  const current = await session.execute(`return ${byTestId('DocumentationLayout.Sidebar.chart-bar')}?.closest('a')?.getAttribute('aria-current');`);
  assert.equal(current, 'page');
  await session.execute(`${byTestId('ComponentExample.Chart.Bar.0')}.scrollIntoView({ block: 'start' });`);
  await painted(session);
  await h.saveScreenshot(session, 'documentation chart bar page');

  // A form field's example is live: a person can type into it.
  await session.navigate(`${START}documentation/input-text/index.html`);
  await pageIsLive(session);
  // Input blocks load on first use: until their code has arrived the example shows the exported page's field,
  // which React then takes over (its own properties on the element) or draws anew.
  const exampleField = '[data-testid="ComponentExample.Input.Text.0"] [data-testid="ComponentExample.Preview"] input';
  await session.waitForScript(
    'the example\'s live field',
    `const field = document.querySelector(${JSON.stringify(exampleField)}); return field !== null && Object.keys(field).some((key) => key.startsWith('__reactProps'));`,
    20_000,
  );
  const input = await session.find(exampleField);
  await session.click(input);
  await session.command('POST', `/element/${input}/value`, { text: 'Ada' });
  const typed = await session.waitForScript('the typed name', `const field = document.querySelector('[data-testid="ComponentExample.Input.Text.0"] [data-testid="ComponentExample.Preview"] input'); return field.value === 'Ada' ? field.value : null;`, 10_000);
  assert.equal(typed, 'Ada');
  await session.execute(`document.querySelector('[data-testid="ComponentExample.Input.Text.0"] [data-testid="ComponentExample.Source"]').scrollIntoView({ block: 'end' });`);
  await painted(session);
  await h.saveScreenshot(session, 'documentation input text page');
}, { timeoutMs: 240_000 });
