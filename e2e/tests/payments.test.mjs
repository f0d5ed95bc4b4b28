// @ts-check
// Money in the real program against the stand-in: a reader saves a card and asks for a payout account that the
// service refuses; a writer signed out on a creator's subscribe page signs in, comes back to it, subscribes and
// finds the subscription listed; the writer buys what a
// document's Payment block sells with a saved card, through the provider's next action, reloads while the payment
// is still being stored and sees it paid, and after the next reload the block still shows it paid.
import assert from 'node:assert/strict';
import { pressAt as press, typeInto } from '../lib/controls.mjs';
import { byTestId, pageIsLive, painted } from '../lib/page.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';

/** @typedef {import('../lib/webdriver.mjs').WebDriverSession} Session */

/**
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {'reader' | 'writer'} who
 */
async function signedIn(h, who) {
  const { accounts } = await h.devservice.call('GET', '/accounts');
  const account = who === 'reader' ? h.testAccount : accounts.find((/** @type {{ sub: string }} */ a) => a.sub !== h.testAccount.sub);
  const session = await signedInReader(h, { ...(who === 'reader' ? {} : { login: { login: account.login, password: h.password } }), account });
  return { session, account };
}

/** @param {Session} session @param {string} what @param {string} testId */
const shown = (session, what, testId) => session.waitForScript(what, `return ${byTestId(testId)} ? true : null;`, 30_000);

/** @param {Session} session @param {string} text */
const saying = (session, text) => session.waitForScript(`"${text}" on screen`, `return document.body.innerText.includes(${JSON.stringify(text)}) || null;`, 30_000);

test('a reader adds a card, and a payout request the service refuses says so and leaves the button usable', async (h) => {
  const { session, account } = await signedIn(h, 'reader');
  await session.navigate(`${START}cards/index.html`);
  await shown(session, 'the empty card list', 'ViewerCardsScreen.Empty');
  await press(session, '[data-testid="ViewerCardsScreen.AddCard"]');
  await shown(session, 'the card form', 'CreateCardScreen');

  await typeInto(session, '[data-testid="CardField.cardNumber"]', '4242 4242 4242 4242');
  await typeInto(session, '[data-testid="CardForm.Name"]', 'Riley Reader');
  await typeInto(session, '[data-testid="CardField.cardExpiry"]', '12/34');
  await typeInto(session, '[data-testid="CardField.cardCvc"]', '123');
  await session.waitForScript('Save enabled', `const b = ${byTestId('NavBar.Submit')}; return b && b.getAttribute('aria-disabled') !== 'true' && !b.disabled ? true : null;`, 15_000);
  await press(session, '[data-testid="NavBar.Submit"]');

  const row = await session.waitForScript(
    'the new card in the list',
    `const row = document.querySelector('[data-testid^="CardRow:"]'); return row && ${byTestId('ViewerCardsScreen')} ? row.innerText : null;`,
    30_000,
  );
  assert.match(row, /•••• 4242/);
  assert.match(row, /Riley Reader/);
  assert.match(row, /12\/2034/);
  assert.match(row, /Default/);
  await painted(session);
  await h.saveScreenshot(session, 'cards 1280x860');

  await h.devservice.call('POST', '/graphql/faults', { operationName: 'CreatePayout', mode: 'error', message: 'Payouts are not available in your country', times: 1 });
  await session.navigate(`${START}payout/create/index.html?userId=${account.sub}`);
  // The form is in the exported page already; it answers presses once the start-up overlay is gone.
  await pageIsLive(session);
  await shown(session, 'the payout form', 'PayoutForm.Continue:STRIPE');
  await press(session, '[data-testid="PayoutForm.Continue:STRIPE"]');
  await saying(session, 'Payouts are not available in your country');
  await session.waitForScript('the button usable again', `const b = ${byTestId('PayoutForm.Continue:STRIPE')}; return b && !b.disabled && b.getAttribute('aria-disabled') !== 'true' ? true : null;`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'payout form refused 1280x860');

  // Pressed again, the request goes through and the onboarding page opens in the browser.
  await press(session, '[data-testid="PayoutForm.Continue:STRIPE"]');
  await session.waitForScript('the form closed', `return ${byTestId('PayoutForm')} ? null : true;`, 30_000);
}, { timeoutMs: 240_000 });

test('a writer signed out on a creator\'s subscribe page signs in, comes back to it with its document, subscribes and sees the subscription listed', async (h) => {
  const { accounts } = await h.devservice.call('GET', '/accounts');
  const writer = accounts.find((/** @type {{ sub: string }} */ a) => a.sub !== h.testAccount.sub);
  const seed = await h.devservice.call('GET', '/seed');
  const session = await h.launch({ login: { login: writer.login, password: h.password } });
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await session.navigate(`${START}desktop-route/subscribe/index.html?userId=${seed.creator}&docId=${seed.docs.notes}`);
  await pageIsLive(session);
  await shown(session, 'the sign-in offer', 'UserSubscribeScreen.SignIn');
  await press(session, '[data-testid="UserSubscribeScreen.SignIn"]');
  await shown(session, 'the sign-in screen', 'DesktopBrowserSignIn.OpenBrowser');
  await press(session, '[data-testid="DesktopBrowserSignIn.OpenBrowser"]');
  const back = await session.waitForScript(
    'the subscribe page again, signed in',
    `return location.pathname.startsWith('/desktop-route/subscribe') && ${byTestId('UserSubscribeScreen')} && !${byTestId('UserSubscribeScreen.SignIn')} ? location.search : null;`,
    60_000,
  );
  assert.deepEqual(Object.fromEntries(new URLSearchParams(back)), { userId: seed.creator, docId: seed.docs.notes });
  await saying(session, 'Get unlimited hearts');
  await press(session, '[data-testid="UserSubscribeScreen"] [data-testid^="SubscribeButton"]');
  // Subscribed, the screen goes back: here to the subscribe page the writer opened before signing in, which now
  // says so and leads to the subscriptions instead.
  const subscribed = await session.waitForScript('the creator shown as subscribed', `return ${byTestId('UserSubscribeScreen.Subscribed')}?.textContent || null;`, 30_000);
  assert.match(subscribed, /You are already subscribed to/);
  await saying(session, 'Manage Subscription');
  await painted(session);
  await h.saveScreenshot(session, 'subscribed 1280x860');

  await session.navigate(`${START}subscriptions/index.html`);
  const item = await session.waitForScript('the creator listed', `return ${byTestId(`ViewerSubscriptionsScreen.UserItem:${seed.creator}`)}?.innerText || null;`, 30_000);
  assert.match(item, /Ana Costa/);
  assert.match(item, /Cancel subscription/);
  // The writer's own plan is listed too, as the plan with what a month of it costs.
  const plan = await session.execute(`return ${byTestId('ViewerSubscriptionsScreen.UserItem:pro_monthly')}?.innerText || null;`);
  assert.match(plan, /Professional plan/);
  assert.match(plan, /\$19\s*\/\s*Month/);
  await painted(session);
  await h.saveScreenshot(session, 'subscriptions 1280x860');
}, { timeoutMs: 180_000 });

test('a writer pays a document\'s Payment block with a saved card and after a reload it shows paid', async (h) => {
  const content = '# Field guide\n\n<Payment id="guide" label="Field guide" price="tier_3" currency="USD" />\n';
  const { id } = await h.devservice.call('POST', '/docs', { name: 'Field guide', content, login: 'writer@velkora.test', accessScope: 'ANYONE', status: 'PUBLISHED' });
  const { session } = await signedIn(h, 'writer');
  const url = `${START}doc/desktop-route/index.html?docId=${id}`;
  await session.navigate(url);
  const offer = await session.waitForScript('the saved card offered', `return ${byTestId('Buy.Button:tier_3')} && document.querySelector('[data-testid^="Buy.Card:"]') ? document.querySelector('[data-testid^="Payment."]').innerText : null;`, 60_000);
  assert.match(offer, /Field guide/);
  assert.match(offer, /\$2\.99/);
  assert.match(offer, /•••• 4242/);
  await painted(session);
  await h.saveScreenshot(session, 'payment offered 1280x860');

  // The provider asks for a next action first; the stand-in's provider completes it. The first store of the payment
  // fails, and the reader reloads while it is being tried again.
  await h.devservice.call('POST', '/charges', { status: 'requires_action' });
  await h.devservice.call('POST', '/graphql/faults', { operationName: 'CreateInteraction', mode: 'error', message: 'Service unavailable', times: 1 });
  const since = await h.devservice.lastRequest();
  await press(session, '[data-testid="Buy.Button:tier_3"]');
  await shown(session, 'the block paid', 'Payment.Paid');
  await h.devservice.answered('CreateInteraction', since);
  const answered = await h.devservice.call('GET', '/requests?path=/provider/next-actions');
  assert.equal(answered.requests.filter((/** @type {{ method: string }} */ r) => r.method === 'POST').length, 1, JSON.stringify(answered));

  const beforeReload = await h.devservice.lastRequest();
  await session.navigate(url);
  await shown(session, 'the block paid after a reload while its payment was being stored', 'Payment.Paid');
  assert.equal(await session.execute(`return ${byTestId('Buy.Button:tier_3')} === null;`), true);
  await h.devservice.answered('CreateInteraction', beforeReload);
  await session.waitForScript('the kept charge forgotten once stored', `return Object.keys(localStorage).some((key) => key.startsWith('velkora.paidCharge:')) ? null : true;`, 30_000);
  const charges = await h.devservice.requests({ path: '/graphql', since });
  assert.equal(charges.filter((/** @type {{ operationName?: string }} */ r) => r.operationName === 'CreateCharge').length, 1);

  await session.navigate(url);
  await shown(session, 'the block paid after a reload', 'Payment.Paid');
  assert.equal(await session.execute(`return ${byTestId('Buy.Button:tier_3')} === null;`), true);
  assert.equal(await session.execute(`return (localStorage.getItem('apollo-cache-persist') || '').includes('_secret_');`), false);
  await painted(session);
  await h.saveScreenshot(session, 'payment paid 1280x860');
}, { timeoutMs: 180_000 });
