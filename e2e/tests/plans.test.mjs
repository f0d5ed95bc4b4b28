// @ts-check
// Plans in the real program against the stand-in: the free reader sees the plans and its AI usage, buys the
// yearly Professional plan on the payment provider's checkout page and comes back to the plan and its limits.
import assert from 'node:assert/strict';
import { press } from '../lib/controls.mjs';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const PLANS = 'app://localhost/plans/index.html';

/** @param {string} id */
const text = (id) => `return ${byTestId(id)}?.textContent ?? null;`;

/**
 * The usage summary's two rows once it shows this plan.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} planName
 */
const usageOf = (session, planName) =>
  session.waitForScript(
    `the usage of the ${planName} plan`,
    `const title = ${byTestId('UsageSummary.Title')}?.textContent;
     return title === 'AI Generation Usage (${planName} Tier)'
       ? { daily: ${byTestId('UsageSummary.Daily.Count')}.textContent, monthly: ${byTestId('UsageSummary.Monthly.Count')}.textContent }
       : null;`,
    60_000,
  );

test('the free reader buys Professional yearly through the checkout page and sees the new plan and limits', async (h) => {
  const session = await signedInReader(h);

  await session.navigate(PLANS);
  await pageIsLive(session);
  assert.deepEqual(await usageOf(session, 'Free'), { daily: '0/10 (10 remaining)', monthly: '0/50 (50 remaining)' });
  assert.equal(await session.waitForScript('the current plan', text('SubscribeScreen.Plan:personal.Action'), 30_000), 'Current plan');
  assert.equal(await session.execute(text('SubscribeScreen.Plan:personal.Badge')), 'Current plan');
  await painted(session);
  await h.saveScreenshot(session, 'plans, free reader');

  await press(session, 'SubscribeScreen.Period.yearly');
  await session.waitForScript('the yearly prices', `return ${byTestId('SubscribeScreen.Plan:professional.BilledYearly')}?.textContent === 'billed yearly';`);
  assert.match(await session.execute(text('SubscribeScreen.Plan:professional.Price')), /\$15/);
  const main = await session.windowHandle();
  await press(session, 'SubscribeButton.Button:pro_yearly');

  // The checkout opens in a window of its own; the program's window stays on the plans.
  await checkoutWindow(session, main);
  assert.match(await session.execute('return document.body.textContent;'), /pro_yearly/);
  await h.saveScreenshot(session, 'checkout window');
  await session.click(await session.find('button[value="paid"]'));

  // Back in the program: the checkout window has closed, the plan is active, the parameters are gone and the
  // limits are the plan's.
  await waitForWindows(session, 1);
  await session.switchToWindow(main);
  await session
    .waitForScript('the plans screen again', `return location.href.startsWith('app://localhost/plans') && !location.search.includes('checkout');`, 60_000)
    .catch(async (error) => {
      await h.saveScreenshot(session, 'plans, not back from checkout');
      throw new Error(`${error.message} at ${await session.execute('return location.href + " " + document.body.textContent.slice(0, 300);')}`);
    });
  await pageIsLive(session);
  assert.deepEqual(await usageOf(session, 'Professional'), { daily: '0/100 (100 remaining)', monthly: '0/1000 (1000 remaining)' });
  assert.equal(await session.waitForScript('the Professional card as current', text('SubscribeScreen.Plan:professional.Badge'), 30_000), 'Current plan');
  assert.equal(await session.waitForScript('the Professional action', text('SubscribeScreen.Plan:professional.Action'), 30_000), 'Current plan');
  assert.equal(await session.execute(text('SubscribeScreen.Plan:personal.Action')), 'Included');
  await painted(session);
  await h.saveScreenshot(session, 'plans, after checkout');

  // Closing the checkout window is a way back: the plans are shown afresh; a cancelled checkout says so.
  await press(session, 'SubscribeButton.Button:team_monthly');
  await checkoutWindow(session, main);
  await session.command('DELETE', '/window');
  await waitForWindows(session, 1);
  await session.switchToWindow(main);
  await pageIsLive(session);
  await press(session, 'SubscribeButton.Button:team_monthly');
  await checkoutWindow(session, main);
  await session.click(await session.find('button[value="canceled"]'));
  await waitForWindows(session, 1);
  await session.switchToWindow(main);
  await session.waitForScript('the cancel notice', `return document.body.textContent.includes('Checkout canceled');`, 60_000);
  assert.equal(await session.execute('return location.href.startsWith("app://localhost/plans");'), true);
}, { timeoutMs: 300_000 });

/**
 * Waits for the checkout window beside the program's window and sends later commands to it.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} main the program's window
 */
async function checkoutWindow(session, main) {
  const handles = await waitForWindows(session, 2);
  await session.switchToWindow(/** @type {string} */ (handles.find((handle) => handle !== main)));
  const checkout = await session.waitForScript('the checkout page', `return location.href.includes('/checkout/cs_') && document.readyState === 'complete' && location.href;`, 60_000);
  assert.match(checkout, /^https:\/\//);
}

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {number} count
 * @returns {Promise<string[]>}
 */
const waitForWindows = (session, count) =>
  waitFor(`${count} windows`, async () => {
    const handles = await session.windowHandles();
    return handles.length === count ? handles : undefined;
  }, { timeoutMs: 60_000 });
