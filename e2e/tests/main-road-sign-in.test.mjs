// @ts-check
// The main road's sign-in, as a person takes it in the real program: a fresh start, the sign-in screen, the system
// browser, the signed-in window with the viewer and their documents; a restart that keeps them signed in; sign-out.
import assert from 'node:assert/strict';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { browserShowedSignIn } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const SNAPSHOT = 'apollo-cache-persist';
const CACHE_IDENTITY = 'apollo-cache-identity';
const HELD_BACK_MS = 15_000;

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const pageIsLive = (session) =>
  session.waitForScript(
    'the page is live',
    'return document.readyState === "complete" && !document.querySelector(".desktop-startup") && location.href',
    30_000,
  );

/** @param {string} testId */
const byTestId = (testId) => `[data-testid="${testId}"]`;

/**
 * The account row's name once the viewer is known, and the documents the sidebar lists.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} what
 */
const signedInSidebar = (session, what) =>
  session.waitForScript(
    what,
    `const name = document.querySelector('${byTestId('Header.UserNavItem.Name')}');
     // A row with actions is "<id>.Row" beside its "<id>.Menu" button.
     const docs = [...document.querySelectorAll('[data-testid^="AppNavigation.Doc:"]:not([data-testid$=".Menu"])')].map((row) => ({
       id: row.getAttribute('data-testid').slice('AppNavigation.Doc:'.length).replace(/\.Row$/, ''),
       title: row.textContent.trim(),
     }));
     // Until the viewer is known the row says "Loading account…".
     return name && !/^Loading/.test(name.textContent) && docs.length > 0 ? { name: name.textContent.trim(), docs } : null;`,
    45_000,
  );

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const storedCache = (session) =>
  session.execute(
    `return { snapshot: localStorage.getItem('${SNAPSHOT}'), identity: localStorage.getItem('${CACHE_IDENTITY}') };`,
  );

test('signs in through the browser, sees their documents, stays signed in across a restart, and signs out', async (h) => {
  const account = h.testAccount;
  const seed = await h.devservice.call('GET', '/seed');
  const readerDoc = { id: seed.docs.notes, title: 'Reading notes' };
  const home = h.freshHome();

  // A first start: nobody is signed in, and the sidebar offers the sign-in.
  const first = await h.launch({ home });
  await pageIsLive(first);
  await first.click(await first.find(byTestId('AppNavigation.SignIn')));
  await first.waitForScript('the sign-in screen', `return location.pathname === '/signin/' && document.querySelector('${byTestId('DesktopBrowserSignIn')}')`);
  assert.equal(await first.title(), 'Sign In - Velkora');

  // Continue in the browser: the scripted browser signs in with the test account and reaches the completion page.
  const beforeSignIn = await h.devservice.lastRequest();
  await first.click(await first.find(byTestId('DesktopBrowserSignIn.OpenBrowser')));
  const signedIn = await signedInSidebar(first, 'the signed-in sidebar');
  assert.equal(signedIn.name, 'riley');
  assert.deepEqual(signedIn.docs, [readerDoc]);
  assert.equal(new URL(await first.url()).pathname, '/library/');
  await browserShowedSignIn(h, 0);

  // Every GraphQL request after the sign-in named the device and, once signed, carried a proof the service took.
  const graphql = (await h.devservice.requests({ path: '/graphql', since: beforeSignIn })).filter((r) => r.method === 'POST');
  assert.ok(graphql.length > 0, 'no GraphQL request reached the service');
  for (const request of graphql) assert.ok(request.headers['x-api-key'], `no X-Api-Key on request ${request.seq}`);
  const signed = graphql.filter((r) => r.headers.authorization !== undefined);
  assert.ok(signed.some((r) => r.status === 200 && r.subject === account.sub), 'no signed GraphQL request was accepted');
  for (const request of signed) assert.ok(request.status === 200 || request.status === 401, `request ${request.seq}: ${request.status}`);

  // The snapshot of the cache is kept for this user and this service.
  const kept = await waitFor('the persisted cache', async () => {
    const stored = await storedCache(first);
    return stored.snapshot?.includes(readerDoc.title) ? stored : undefined;
  }, { timeoutMs: 15_000 });
  assert.equal(JSON.parse(kept.identity ?? '{}').token, account.sub);
  // Persistence has settled for the new identity (its store reset is behind us): the layout as it stays.
  assert.deepEqual(await signedInSidebar(first, 'the settled sidebar'), signedIn);
  await first.waitForScript('the settled projects', `return !/Loading/.test(document.querySelector('${byTestId('AppNavigation.Section.Projects')}')?.textContent ?? 'Loading')`);
  await h.saveScreenshot(first, 'signed-in layout');

  // The service changes its nonce: the next screen's first request is challenged, and answered with the new one.
  await h.devservice.call('POST', '/resource-server', { rotateNonce: true });
  const beforeRotation = await h.devservice.lastRequest();
  await first.click(await first.find(byTestId('AppNavigation.Explore')));
  await first.waitForScript('the explore page', 'return location.pathname === "/explore/"');
  await signedInSidebar(first, 'the sidebar on the explore page');
  const afterRotation = await waitFor(
    'an answered request under the new nonce',
    async () => {
      const requests = (await h.devservice.requests({ path: '/graphql', since: beforeRotation })).filter((r) => r.headers.authorization);
      return requests.some((r) => r.status === 200 && r.subject === account.sub) ? requests : undefined;
    },
    { timeoutMs: 30_000 },
  );
  assert.equal(afterRotation[0]?.status, 401, 'the first request under the rotated nonce was not challenged');

  // A restart with the same home: the service holds back its answers about the viewer and their documents (until
  // the faults are cleared), so what the sidebar shows at first comes from the stored cache.
  await first.close();
  for (const operationName of ['UserNavigationDocs', 'Viewer']) {
    await h.devservice.call('POST', '/graphql/faults', { operationName, mode: 'delay', ms: HELD_BACK_MS, times: 5 });
  }
  const beforeRestart = await h.devservice.lastRequest();
  const second = await h.launch({ home });
  await pageIsLive(second);
  const restored = await signedInSidebar(second, 'the sidebar from the stored cache');
  assert.deepEqual(restored, signedIn);
  // Some of these queries may not even have been sent yet: on a busy machine the sidebar draws from the cache
  // before the restored cache's queries go out.
  const heldBackOperations = ['UserNavigationDocs', 'Viewer'];
  const answeredEarly = (await h.devservice.requests({ path: '/graphql', since: beforeRestart })).filter((r) => heldBackOperations.includes(r.operationName ?? '') && r.status === 200);
  assert.deepEqual(answeredEarly.map((r) => r.operationName), [], 'the service had answered about the viewer before the sidebar showed');
  const refreshes = (await h.devservice.requests({ path: '/oidc/token', since: beforeRestart })).filter((r) =>
    r.form?.some(([name, value]) => name === 'grant_type' && value === 'refresh_token'),
  );
  assert.ok(refreshes.some((r) => r.status === 200), 'the session did not come back through refresh');
  await h.devservice.call('DELETE', '/graphql/faults');
  await waitFor(
    'the late answers about the viewer',
    async () => {
      const requests = await h.devservice.requests({ path: '/graphql', since: beforeRestart });
      const answered = new Set(requests.filter((r) => r.status === 200).map((r) => r.operationName));
      return requests.every((r) => r.status !== undefined) && heldBackOperations.every((name) => answered.has(name)) ? true : undefined;
    },
    { timeoutMs: HELD_BACK_MS + 30_000 },
  );
  assert.deepEqual(await signedInSidebar(second, 'the sidebar after the late answers'), signedIn);

  // Sign out through the profile menu: back to the sign-in screen, and the cached documents are gone.
  await second.click(await second.find(byTestId('Header.UserNavItem')));
  await second.click(await second.find(byTestId('Header.UserNavItem.Logout')));
  await second.waitForScript('the sign-out question', `return !!document.querySelector('${byTestId('Alert.Button.Confirm')}');`, 15_000);
  await second.click(await second.find(byTestId('Alert.Button.Confirm')));
  await second.waitForScript('the sign-in screen after signing out', `return location.pathname === '/signin/' && document.querySelector('${byTestId('DesktopBrowserSignIn')}')`, 30_000);
  // The reader's snapshot is purged; what is kept from then on is kept for nobody in particular (the signed-out
  // sidebar's device documents) and holds nothing of the reader.
  await waitFor('the purged cache', async () => {
    const stored = await storedCache(second);
    const readerData = [readerDoc.title, signedIn.name, account.sub].some((text) => stored.snapshot?.includes(text));
    return !readerData && JSON.parse(stored.identity ?? '{}').token === 'anonymous' ? stored : undefined;
  }, { timeoutMs: 15_000 });
  const revocations = await h.devservice.requests({ path: '/oidc/revoke', since: beforeRestart });
  assert.equal(revocations.length, 1);
}, { timeoutMs: 240_000 });
