// @ts-check
// Every page of the web export, loaded in the real program against the stand-in with its console captured: no
// console error, no hydration failure, the window's backdrop marker still on the document once React has taken
// the page over, no serious or critical finding of an accessibility scan on each page, and, signed in, no more
// than a few React commits while each route's page is left alone (a screen that renders again and again keeps a
// core busy). The pages are found in the export at run time, so new pages are covered unedited.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, statSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { accessibilityViolations, violationText } from '../lib/axe.mjs';
import { LogCursor, consoleMessages, failingMessages } from '../lib/page-console.mjs';
import { waitFor } from '../lib/processes.mjs';
import { idleCommits } from '../lib/react-commits.mjs';
import { Pending, test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

const ORIGIN = 'app://localhost';
const DYNAMIC = 'desktop-route';
const DEBUG = { VELKORA_DEBUG: '1' };

/**
 * Representative values of route parameters, from the stand-in's seed: a project document with sub-pages, its
 * owner (an organization), and so on. A parameter not named here gets a value that names nothing.
 * @type {Record<string, string>}
 */
const SEEDED_PARAMS = {
  docId: 'doc_launch',
  pagePath: 'timeline/week-1',
  userId: 'user_studio',
  slug: 'launch-checklist',
  projectId: 'proj_launch',
  cardId: 'card_wren',
  payoutId: 'pay_ana',
  tagName: 'dinner',
  category: 'recipe',
};
const UNKNOWN_VALUE = 'nothing-by-this-name';

/**
 * How long a loaded page is left alone, and the React commits allowed meanwhile (a late answer, a tooltip, the
 * editor's parts arriving on a loaded machine); a render loop makes thousands.
 */
const IDLE_MS = 1_000;
const IDLE_COMMITS = 20;

/** The exported pages as route paths ("/", "/library/", ...), found by their index.html. */
function exportedPages(/** @type {string} */ webExport) {
  /** @type {string[]} */
  const pages = [];
  const walk = (/** @type {string} */ dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (name === 'index.html') pages.push(`/${relative(webExport, dir).split(sep).filter(Boolean).map((s) => `${s}/`).join('')}`);
    }
  };
  walk(webExport);
  return pages.sort();
}

/**
 * The route folder of a page in the web sources ("/doc/desktop-route/" is app/doc/[docId]) and the parameters
 * its `desktop-route` segments stand for, which take their values from the query.
 * @param {string} appDir
 * @param {string} page
 */
function routeOf(appDir, page) {
  /** @type {string[]} */
  const params = [];
  let dir = appDir;
  for (const segment of page.split('/').filter(Boolean)) {
    const param = existsSync(join(dir, segment)) ? undefined : readdirSync(dir).find((name) => /^\[(\.\.\.)?[^\]]+\]$/.test(name));
    if (param === undefined && !existsSync(join(dir, segment))) throw new Error(`${page}: no route folder for "${segment}" under ${dir}`);
    if (param !== undefined && segment === DYNAMIC) params.push(param.replace(/^\[(\.\.\.)?|\]$/g, ''));
    dir = join(dir, param ?? segment);
  }
  return { route: relative(appDir, dir) || '.', params };
}

/**
 * What to load of each page. Every page at the address the program opens pages by ("<path>/index.html"); once
 * per route, the same page also at the export's own address ("<path>/"), where the route code reads another
 * path; a dynamic page also with seeded values in its query. Signed in, each route once, and each of those loads
 * is also left idle (the signed-in screens are the fullest; once per route keeps the pass short).
 * @param {string} appDir
 * @param {string[]} pages
 * @param {{ everyPage: boolean }} options
 */
function addressesOf(appDir, pages, { everyPage }) {
  /** @type {{ address: string, page: string, idle: boolean }[]} */
  const addresses = [];
  const routes = new Set();
  for (const page of pages) {
    const { route, params } = routeOf(appDir, page);
    const firstOfRoute = !routes.has(route);
    routes.add(route);
    const query = params.map((name) => `${name}=${encodeURIComponent(SEEDED_PARAMS[name] ?? UNKNOWN_VALUE)}`).join('&');
    const at = (/** @type {string} */ address) =>
      addresses.push({ address: `${ORIGIN}${address}`, page, idle: !everyPage });
    if (everyPage) {
      at(`${page}index.html`);
      if (firstOfRoute) at(page);
      if (query) at(`${page}index.html?${query}`);
    } else if (firstOfRoute) {
      at(`${page}index.html${query ? `?${query}` : ''}`);
    }
  }
  return addresses;
}

/** Waits in the page until it is live (the start-up overlay is gone after hydration) and its DOM is quiet. */
const SETTLE = `const done = arguments[arguments.length - 1];
  // When this page's own requests can begin: the page it replaced has run its unload (a little margin for what
  // that page had sent just before), or, with no page before it, its document has arrived.
  const pageBegan = () => {
    const [timing] = performance.getEntriesByType('navigation');
    if (!timing) return performance.timeOrigin;
    return performance.timeOrigin + (timing.unloadEventEnd > 0 ? timing.unloadEventEnd + 50 : timing.responseEnd);
  };
  const started = Date.now();
  let changed = Date.now();
  const observer = new MutationObserver(() => { changed = Date.now(); });
  observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  const tick = () => {
    const live = document.readyState === 'complete' && !document.querySelector('.desktop-startup');
    if ((live && Date.now() - changed >= 250) || Date.now() - started > 8000) {
      observer.disconnect();
      done({
        live,
        href: location.href,
        backdrop: document.documentElement.getAttribute('data-window-backdrop'),
        notFound: document.querySelector('[data-testid="NotFoundScreen"]') !== null,
        began: pageBegan(),
      });
      return;
    }
    setTimeout(tick, 50);
  };
  tick();`;

const BACKDROP = 'return document.documentElement.getAttribute("data-window-backdrop")';

/**
 * A 401 that the page answers by asking again (a DPoP nonce challenge) is absorbed, not failed.
 * @param {{ method: string, path: string, status?: number }[]} requests
 * @param {number} index
 */
const retried = (requests, index) =>
  requests.slice(index + 1).some((r) => r.method === requests[index].method && r.path === requests[index].path && (r.status ?? 500) < 400);

/**
 * The page's requests to the stand-in that are not done: still open, or refused with 401 and not yet asked again
 * (the page asks again only after the native side has signed a new proof, which a quiet DOM does not wait for).
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {number} since
 * @param {number} loadedAt
 */
async function unfinished(h, since, loadedAt) {
  const requests = (await h.devservice.requests({ since })).filter((r) => r.headers.origin === ORIGIN);
  return requests.filter((r, index) => !r.closed || (r.status === 401 && r.time >= loadedAt && !retried(requests, index)));
}

/**
 * Settles the page: live, its DOM quiet, and every request it made to the stand-in finished (a request cut off
 * by the next load would be reported as failed). A page that moves on by itself is settled where it lands.
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {number} since the stand-in's last request before the load
 * @param {LoadTimes} times
 */
async function settle(h, session, since, times) {
  let state;
  for (let attempt = 0; attempt < 5; attempt++) {
    try {
      state = await times.time('live and quiet', () => session.executeAsync(SETTLE));
    } catch (error) {
      if (attempt >= 2) throw error;
      await session.waitForScript('the next page', 'return document.readyState === "complete"', 20_000);
      continue;
    }
    const { began: loadedAt } = state;
    if ((await unfinished(h, since, loadedAt)).length === 0) return { ...state, open: [] };
    // Generous: on a busy machine the page's second ask, after the native side signs a new proof, comes late.
    const finished = await times.time('stand-in answers', () => waitFor('the stand-in\'s answers to the page', async () => ((await unfinished(h, since, loadedAt)).length === 0 ? true : undefined), {
      timeoutMs: 60_000,
      intervalMs: 100,
    }).catch(() => false));
    if (!finished) return { ...state, open: (await unfinished(h, since, loadedAt)).filter((r) => !r.closed).map((r) => `${r.method} ${r.path}`) };
  }
  return { ...state, open: [] };
}

/** @param {string} output the program's output while a page was open */
const pageFailures = (output) => failingMessages(consoleMessages(output)).map((m) => `console ${m.source} ${m.level}: ${m.text}`);

/**
 * The output of a navigation without the loads that leaving the previous page cut off: WebKit reports a fetch
 * cancelled by the unload as one it "cannot load due to access control checks" (a real refusal also comes with
 * its security error, which keeps the lines), a client-side move the page had begun as a "Load failed" of its
 * route data, a script chunk the page had begun to load as a "ChunkLoadError", and the realtime socket as "closed
 * due to suspension".
 * @param {string} output
 */
function withoutCutOffLoads(output) {
  if (/CONSOLE SECURITY ERROR/.test(output)) return output;
  return output
    .split('\n')
    .filter(
      (line) =>
        !/CONSOLE JS ERROR Fetch API cannot load \S+ due to access control checks\.$/.test(line) &&
        !/CONSOLE ERROR Failed to fetch RSC payload for \S+\. Falling back to browser navigation\. TypeError: Load failed$/.test(line) &&
        !/CONSOLE ERROR ChunkLoadError: Failed to load chunk \S+ from module \d+$/.test(line) &&
        !/CONSOLE NETWORK ERROR WebSocket connection to '\S+' failed: WebSocket is closed due to suspension\.$/.test(line),
    )
    .join('\n');
}

/** Where the loads of a pass spend their time, and which loads took longest, for the pass's closing line. */
class LoadTimes {
  constructor() {
    /** @type {Map<string, number>} */
    this.phases = new Map();
    /** @type {{ address: string, ms: number }[]} */
    this.loads = [];
  }

  /**
   * @template T
   * @param {string} phase
   * @param {() => Promise<T>} step
   */
  async time(phase, step) {
    const started = Date.now();
    try {
      return await step();
    } finally {
      this.phases.set(phase, (this.phases.get(phase) ?? 0) + Date.now() - started);
    }
  }

  /** @param {string} address @param {number} started */
  loaded(address, started) {
    this.loads.push({ address, ms: Date.now() - started });
  }

  toString() {
    const s = (/** @type {number} */ ms) => `${(ms / 1000).toFixed(1)} s`;
    const phases = [...this.phases].map(([phase, ms]) => `${phase} ${s(ms)}`).join(', ');
    const slowest = [...this.loads].sort((a, b) => b.ms - a.ms).slice(0, 3).map((l) => `${l.address} ${s(l.ms)}`).join(', ');
    return `${s(this.loads.reduce((sum, l) => sum + l.ms, 0))} (${phases}); slowest: ${slowest}`;
  }
}

/** Pages whose job is to say that nothing is there. */
const notFoundPage = (/** @type {string} */ page) => page === '/404/' || page === '/_not-found/';

/**
 * Loads every address of the given pages in one program, collecting what went wrong at each.
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} label
 * @param {{ everyPage: boolean, part?: { index: number, of: number } }} options
 */
async function loadPages(h, session, label, options) {
  const appDir = join(h.options.root, 'web', 'src', 'app');
  const all = exportedPages(h.options.webExport);
  assert.ok(all.length > 1, `no pages found in ${h.options.webExport}`);
  const { index, of } = options.part ?? { index: 0, of: 1 };
  // Each part takes an equal run of the loads (one route has many pages, so parts by route would differ widely).
  const everyAddress = addressesOf(appDir, all, options);
  const mine = everyAddress.slice(Math.round((everyAddress.length * index) / of), Math.round((everyAddress.length * (index + 1)) / of));
  const log = new LogCursor(session.driver.logPath);
  /** @type {string[]} */
  const problems = [];
  let since = await h.devservice.lastRequest();
  let loads = 0;
  let previous = '(start-up)';
  const times = new LoadTimes();

  // The program's own first page load.
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  const checks = [{ address: '(start-up)', page: '/', idle: false }, ...mine];
  // Each page is scanned once, at its first load: its other addresses show the same screen.
  const scanned = new Set();
  for (const { address, page, idle } of checks) {
    /** @type {string[]} */
    const found = [];
    const started = Date.now();
    if (address !== '(start-up)') {
      problems.push(...pageFailures(log.next()).map((text) => `${label} ${previous}: ${text}`));
      await times.time('navigation', () => session.navigate(address));
      // What the program writes until it has finished loading the new page belongs to leaving the old one.
      const leaving = await times.time('load report', () =>
        waitFor('the program\'s report of the load', async () => log.nextThrough(`page load finished: ${address}`), {
          timeoutMs: 10_000,
          intervalMs: 50,
        }).catch(() => log.next()),
      );
      found.push(...pageFailures(withoutCutOffLoads(leaving)));
      loads++;
      // A page that moves on at once (a redirect) is checked where it lands.
      const backdrop = await session.execute(BACKDROP).catch(() => 'the page moved on');
      if (backdrop !== 'solid' && backdrop !== 'the page moved on') found.push('no backdrop marker after load');
    }
    const state = await settle(h, session, since, times);
    const loadedAt = state.began;
    if (!state.live) found.push('not live within 8 s (the start-up overlay stayed)');
    if (state.backdrop !== 'solid') found.push(`backdrop marker lost after hydration (${JSON.stringify(state.backdrop)})`);
    for (const request of state.open) found.push(`${request} to the stand-in still open after 60 s`);
    if (state.notFound && !notFoundPage(page)) found.push(`shows the not-found screen at ${state.href}`);
    if (idle) {
      // A page that moves on by itself while it is watched was not idle.
      const idleState = await times.time('idle', () => idleCommits(session, IDLE_MS)).catch((error) => {
        if (String(error).includes('before the unload event')) return null;
        throw error;
      });
      if (idleState?.roots === 0) found.push('no React root on the page');
      else if (idleState && idleState.commits > IDLE_COMMITS) found.push(`${idleState.commits} React commits in ${IDLE_MS} ms left alone`);
    }
    if (address !== '(start-up)' && !scanned.has(page)) {
      scanned.add(page);
      const violations = await times.time('accessibility', () =>
        accessibilityViolations(session, h.options.root).catch((error) => {
          // A page that moves on by itself is scanned where it lands.
          if (String(error).includes('before the unload event')) return [];
          throw error;
        }),
      );
      found.push(...violations.map((v) => `accessibility: ${violationText(v)}`));
    }
    found.push(...pageFailures(log.next()));
    const requests = await times.time('requests', () => h.devservice.requests({ since }));
    since = requests.at(-1)?.seq ?? since;
    requests.forEach((request, index) => {
      if (request.headers.origin !== ORIGIN || request.status === undefined || request.status < 400) return;
      if (request.status === 401 && retried(requests, index)) return;
      // The page left behind sent it and was gone before it could ask again.
      if (request.status === 401 && request.time < loadedAt) return;
      const what = [request.operationName, request.headers.authorization === undefined ? 'unsigned' : 'signed', request.challenge]
        .filter(Boolean)
        .join(', ');
      found.push(`stand-in answered ${request.status} to ${request.method} ${request.path} (${what})`);
    });
    problems.push(...found.map((text) => `${label} ${address}: ${text}`));
    times.loaded(address, started);
    previous = address;
  }
  await h.saveScreenshot(session, `${label} last page`);
  // Closing flushes what the program had not written yet.
  await session.close();
  problems.push(...pageFailures(log.next()).map((text) => `${label} ${previous}: ${text}`));
  console.log(`[e2e] ${label}: ${new Set(mine.map((m) => m.page)).size} pages, ${loads} loads in ${times}`);
  return problems;
}

// The signed-out pass is the longest test of the run: in parts, so that jobs side by side share it.
const SIGNED_OUT_PARTS = 3;
for (let index = 0; index < SIGNED_OUT_PARTS; index++) {
  const part = { index, of: SIGNED_OUT_PARTS };
  test(`every exported page loads signed out with a clean console, hydrated and with its backdrop (part ${index + 1} of ${SIGNED_OUT_PARTS})`, async (h) => {
    h.requireProgram();
    if (!existsSync(join(h.options.webExport, 'index.html'))) throw new Pending(`the web export is not built yet`);
    const session = await h.launch({ env: DEBUG });
    const problems = await loadPages(h, session, `signed out ${index + 1}`, { everyPage: true, part });
    assert.deepEqual(problems, []);
  }, { timeoutMs: 900_000 });
}

test('every route loads signed in with a clean console, hydrated and with its backdrop', async (h) => {
  h.requireProgram();
  if (!existsSync(join(h.options.webExport, 'index.html'))) throw new Pending(`the web export is not built yet`);
  const session = await h.launch({ env: DEBUG });
  await signInThroughBrowser(h, session);
  const problems = await loadPages(h, session, 'signed in', { everyPage: false });
  assert.deepEqual(problems, []);
}, { timeoutMs: 600_000 });
