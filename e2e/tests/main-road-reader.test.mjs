// @ts-check
// A signed-in reader opens a shared guide in the real program: its page renders with headings, a table, math and
// code; they move to a sub-page through the outline and the pager, the author's edit arrives while they read, and a
// stranger's hostile document stays text.
import assert from 'node:assert/strict';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

const START = 'app://localhost/';

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const started = (session) =>
  session.waitForScript(
    'the page is live',
    'return document.readyState === "complete" && !document.querySelector(".desktop-startup") && location.href',
    30_000,
  );

const byTestId = (id) => `document.querySelector('[data-testid="${id}"]')`;

/** Lets the web view paint what the page now holds before a screenshot takes it. */
const painted = (session) => session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));');

test('a signed-in reader reads a shared guide, moves through its pages and sees the author\'s edit arrive', async (h) => {
  const session = await h.launch();
  await started(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);

  await session.navigate(`${START}doc/desktop-route/index.html?docId=doc_tides`);
  const page = await session.waitForScript(
    'the guide with its first page',
    `const doc = ${byTestId('MdxDocument')};
     if (!doc || !doc.querySelector('[data-testid="CodeBlock"]')) return null;
     const math = doc.querySelector('[data-testid="BlockMath"] math');
     return {
       title: ${byTestId('DocDetailScreen.Title')}?.textContent,
       headings: ['reading-the-table', 'the-curve', 'in-code'].map((id) => doc.querySelector('[data-testid="markdown-heading-' + id + '"]')?.textContent.replace(/\\s*#$/, '')),
       tableRows: doc.querySelectorAll('[data-testid="MarkdownTable"] [data-testid="MarkdownTable.Row"]').length,
       tableText: doc.querySelector('[data-testid="MarkdownTable"]')?.textContent,
       blockMath: !!math && math.querySelector('annotation')?.textContent,
       inlineMath: doc.querySelector('[data-testid="InlineMath"] math annotation')?.textContent,
       code: doc.querySelector('[data-testid="CodeBlock"]')?.textContent,
       outline: [...document.querySelectorAll('[data-testid^="DocDetailScreen.Outline."]')].map((row) => row.textContent),
       documentTitle: document.title,
     };`,
    60_000,
  );
  assert.equal(page.title, 'Tide Tables Explained');
  assert.deepEqual(page.headings, ['Reading the table', 'The curve', 'In code']);
  assert.equal(page.tableRows, 3);
  assert.match(page.tableText, /06:12.*3\.4.*High/);
  assert.match(String(page.blockMath), /h\(t\) = h_0 \+ A \\cos/);
  assert.equal(page.inlineMath, 'h(t)');
  assert.match(page.code, /def height\(t, mean=2\.1/);
  assert.deepEqual(page.outline, ['Tide Tables Explained', 'Rule of twelfths', 'Worked example', 'Safety']);
  assert.equal(page.documentTitle, 'Tide Tables Explained - Velkora');
  await painted(session);
  await h.saveScreenshot(session, 'reader 1280x860');

  // Through the outline to a sub-page: the address changes in place, no history entry is added.
  const before = await session.execute('return history.length');
  await session.click(await session.find('[data-testid="DocDetailScreen.Outline.rule-of-twelfths"]'));
  const moved = await session.waitForScript(
    'the rule of twelfths page',
    `const title = ${byTestId('DocDetailScreen.PageTitle')};
     const body = ${byTestId('MdxDocument')};
     if (!title || title.textContent !== 'Rule of twelfths' || !body || !body.textContent.includes('twelfths of the range')) return null;
     return { path: location.pathname, pagePath: new URLSearchParams(location.search).get('pagePath'), entries: history.length,
       next: ${byTestId('DocDetailScreen.PagePager.Next')}?.getAttribute('aria-label') };`,
    30_000,
  );
  assert.deepEqual(moved, { path: '/doc/desktop-route/desktop-route/', pagePath: 'rule-of-twelfths', entries: before, next: 'Next: Worked example' });

  // On with the pager, to the page below it, where the breadcrumb leads back up.
  await session.click(await session.find('[data-testid="DocDetailScreen.PagePager.Next"]'));
  const deeper = await session.waitForScript(
    'the worked example',
    `const title = ${byTestId('DocDetailScreen.PageTitle')};
     if (!title || title.textContent !== 'Worked example') return null;
     return { breadcrumb: ${byTestId('DocDetailScreen.Breadcrumb')}?.textContent, pagePath: new URLSearchParams(location.search).get('pagePath'), entries: history.length };`,
    30_000,
  );
  assert.deepEqual(deeper, { breadcrumb: 'Tide Tables Explained>Rule of twelfths', pagePath: 'rule-of-twelfths/worked-example', entries: before });

  // The reader's place is kept on the service as their progress: once the service has answered the save, the
  // guide opened again without a page comes back to it.
  await session.waitForScript(
    'the reader progress stored',
    `const cache = JSON.parse(localStorage.getItem('apollo-cache-persist') || '{}');
     return Object.entries(cache).some(([key, value]) => key.startsWith('Interaction:') && !key.endsWith('-optimistic') &&
       value.componentId === '__velkora_runtime__' && JSON.stringify(value.content).includes('"activePagePath":["rule-of-twelfths","worked-example"]'));`,
    30_000,
  );
  await session.navigate(`${START}doc/desktop-route/index.html?docId=doc_tides`);
  const restored = await session.waitForScript(
    'the remembered page',
    `const title = ${byTestId('DocDetailScreen.PageTitle')};
     return title && title.textContent === 'Worked example' && new URLSearchParams(location.search).get('pagePath');`,
    60_000,
  );
  assert.equal(restored, 'rule-of-twelfths/worked-example');

  // The author renames the page and rewrites it while it is open.
  await waitFor(
    'the reader listening for changes',
    async () => ((await h.devservice.call('GET', '/realtime/connections')).subscriptions[h.testAccount.sub] ?? 0) > 0 || undefined,
    { timeoutMs: 30_000 },
  );
  const edit = { name: 'A worked example', content: 'A range of 3 m: after three hours the tide has risen 1.5 m.' };
  const showsEdit = `const title = ${byTestId('DocDetailScreen.PageTitle')};
     const body = ${byTestId('MdxDocument')};
     return title && title.textContent === 'A worked example' && body && body.textContent.includes('risen 1.5 m') && location.search;`;
  // The page before the reload may still be counted as listening for a moment; the author saving again is harmless.
  const edited = await waitFor(
    'the author\'s edit on screen',
    async () => {
      await h.devservice.call('POST', '/pages/page_doc_tides_worked-example', edit);
      return session.waitForScript('the edit', showsEdit, 10_000).catch(() => undefined);
    },
    { timeoutMs: 45_000, intervalMs: 500 },
  );
  assert.match(edited, /pagePath=rule-of-twelfths%2Fworked-example/);
}, { timeoutMs: 240_000 });

test('a stranger\'s hostile document shown to a reader renders as text and reaches nothing', async (h) => {
  const session = await h.launch();
  await started(session);
  await signInThroughBrowser(h, session);
  const openedOutside = () => h.browserEntries().filter((entry) => entry.event === 'opened');
  const opened = openedOutside().length;
  const since = Math.max(0, ...(await h.devservice.call('GET', '/requests')).requests.map((r) => r.seq));

  await session.navigate(`${START}doc/desktop-route/index.html?docId=doc_hostile`);
  const shown = await session.waitForScript(
    'the hostile document',
    `const doc = ${byTestId('MdxDocument')};
     if (!doc) return null;
     const failure = ${byTestId('MdxDocument.Error')};
     if (failure) return { failure: failure.textContent };
     if (!doc.textContent.includes('Plain text after the traps')) return null;
     return {
       heading: doc.querySelector('[data-testid^="markdown-heading-"]')?.textContent.replace(/\\s*#$/, ''),
       elements: [...doc.querySelectorAll('script, iframe, object, embed, style, link, base, form, meta')].map((e) => e.tagName),
       handlers: [...doc.querySelectorAll('*')].flatMap((e) => [...e.attributes].filter((a) => /^on/i.test(a.name)).map((a) => e.tagName + ' ' + a.name)),
       scriptLinks: [...doc.querySelectorAll('[href], [src]')].map((e) => e.getAttribute('href') || e.getAttribute('src')).filter((url) => /^\\s*javascript:/i.test(url)),
     };`,
    60_000,
  );
  assert.deepEqual(shown, { heading: 'A harmless heading', elements: [], handlers: [], scriptLinks: [] });
  await painted(session);
  await h.saveScreenshot(session, 'hostile document');

  // Clicking what looks clickable still does nothing.
  await session.execute(`for (const a of ${byTestId('MdxDocument')}.querySelectorAll('a')) if (!a.getAttribute('href')?.startsWith('/')) a.click();`);

  await session.navigate(`${START}doc/desktop-route/desktop-route/index.html?docId=doc_hostile&pagePath=code-in-text`);
  const refused = await session.waitForScript(
    'the page with code in its text',
    `const error = ${byTestId('MdxDocument.Error')};
     return error && error.textContent;`,
    60_000,
  );
  assert.match(refused, /Expressions are not allowed in documents/);

  const traces = await session.execute(
    `return {
       flags: Object.keys(window).filter((key) => key.startsWith('__hostile')),
       loads: performance.getEntriesByType('resource').map((entry) => entry.name).filter((url) => url.includes('attacker.test')),
     };`,
  );
  assert.deepEqual(traces, { flags: [], loads: [] });
  // Nothing was opened outside the program, and the service saw only the reader's own queries.
  assert.deepEqual(openedOutside().slice(opened), []);
  const { requests } = await h.devservice.call('GET', `/requests?since=${since}`);
  const unexpected = requests.filter((r) => r.host !== h.hosts.update && !['/graphql', '/auth/realtime', '/realtime', '/oidc/token'].includes(r.path));
  assert.deepEqual(unexpected.map((r) => `${r.method} ${r.host}${r.path}`), []);
}, { timeoutMs: 240_000 });
