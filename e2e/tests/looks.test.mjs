// @ts-check
// The kit's buttons, chips and switch stay readable as a person meets them: at rest, under the real pointer and
// held down, in the light and the dark theme.
import assert from 'node:assert/strict';
import { contrast, parseColor, shownBackground } from '../lib/contrast.mjs';
import { byTestId, pageIsLive, painted } from '../lib/page.mjs';
import { Person } from '../lib/person.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
// A person of the finding seed (devservice/src/store/seed-finding.ts), whom the test account does not follow.
const NEWCOMER = 'noor';
const TEXT_MINIMUM = 4.5;
// The knob is a graphical part of the control, not text: it needs 3:1 against its track.
const KNOB_MINIMUM = 3;

/**
 * The colours a person sees on `selector`: its label (or `partSelector` inside it) and what shows behind that,
 * every background from the part outwards laid over the next.
 */
const COLOURS = `
  const el = document.querySelector(arguments[0]);
  if (!el) return null;
  const part = arguments[1] ? el.querySelector(arguments[1]) : [...el.querySelectorAll('*')].find((n) => n.childElementCount === 0 && n.textContent.trim());
  const label = part || el;
  const layers = [];
  for (let n = arguments[1] ? el : label; n; n = n.parentElement) {
    const bg = getComputedStyle(n).backgroundColor;
    layers.push(bg);
    if (/^rgb\\(/.test(bg)) break;
  }
  const fg = arguments[1] ? getComputedStyle(part).backgroundColor : getComputedStyle(label).color;
  return { fg, layers };`;

/**
 * Reads the colours once they have stopped changing (a theme or state change may still be drawing).
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} selector
 * @param {string | null} part
 */
async function steadyColours(session, selector, part) {
  let last = '';
  for (let i = 0; i < 20; i += 1) {
    await painted(session);
    const read = await session.execute(COLOURS, selector, part);
    assert.ok(read, `${selector} is not on the page`);
    const key = JSON.stringify(read);
    if (key === last) {
      const bg = shownBackground(read.layers);
      return { fg: read.fg, bg: `rgb(${[bg.r, bg.g, bg.b].map(Math.round).join(', ')})`, ratio: contrast(parseColor(read.fg), bg) };
    }
    last = key;
  }
  throw new Error(`the colours of ${selector} keep changing`);
}

/** @typedef {{ theme: string, control: string, state: string, ratio: number, fg: string, bg: string, ok: boolean }} Row */

/**
 * Measures one control at rest, hovered and held down, then lets go on it (which presses it).
 * @param {{ session: import('../lib/webdriver.mjs').WebDriverSession, person: Person, away: string, theme: string, rows: Row[] }} at
 * @param {string} name
 * @param {string} selector
 * @param {{ part?: string, minimum?: number }} [options]
 */
async function measure(at, name, selector, options = {}) {
  const { session, person, away, theme, rows } = at;
  const part = options.part ?? null;
  const minimum = options.minimum ?? TEXT_MINIMUM;
  await person.moveTo(away);
  const rest = await steadyColours(session, selector, part);
  await person.moveTo(selector);
  const hover = await steadyColours(session, selector, part);
  await person.pressDown(selector);
  const press = await steadyColours(session, selector, part).finally(() => person.release());
  for (const [state, read] of /** @type {const} */ ([['rest', rest], ['hover', hover], ['press', press]])) {
    rows.push({ theme, control: name, state, ratio: Number(read.ratio.toFixed(2)), fg: read.fg, bg: read.bg, ok: read.ratio >= minimum });
  }
}

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} path
 * @param {string} ready a test id the screen shows once loaded
 */
async function open(session, path, ready) {
  await session.navigate(`${START}${path}`);
  await pageIsLive(session);
  await session.waitForScript(`${ready} is shown`, `return !!${byTestId(ready)};`, 60_000);
}

test('buttons, chips and the switch keep readable contrast at rest, hovered and pressed, light and dark', async (h) => {
  // The formula against the published reference pairs.
  assert.equal(contrast(parseColor('rgb(0, 0, 0)'), parseColor('rgb(255, 255, 255)')).toFixed(2), '21.00');
  assert.equal(contrast(parseColor('rgb(118, 118, 118)'), parseColor('rgb(255, 255, 255)')).toFixed(2), '4.54');

  const session = await signedInReader(h);
  /** @type {Row[]} */
  const rows = [];
  /** @type {Person | null} */
  let found = null;
  for (const theme of ['light', 'dark']) {
    await session.execute('localStorage.setItem("theme", arguments[0]);', theme);

    await open(session, `desktop-route/index.html?userId=${NEWCOMER}`, 'FollowButton');
    const person = found ?? (found = await Person.at(h, session));
    assert.equal(await session.execute(`return document.documentElement.classList.contains("t_${theme}");`), true);
    const profile = { session, person, away: '[data-testid="UserDetailScreen.Name"]', theme, rows };
    const follow = '[data-testid="FollowButton"]';
    // Letting go presses it: "Follow" becomes "Following", and back.
    await measure(profile, 'Follow', follow);
    await session.waitForScript('"Following"', `return ${byTestId('FollowButton')}?.textContent === 'Following';`, 15_000);
    await measure(profile, 'Following', follow);
    await session.waitForScript('"Follow"', `return ${byTestId('FollowButton')}?.textContent === 'Follow';`, 15_000);
    await painted(session);
    await h.saveScreenshot(session, `profile follow ${theme}`);
    // The kit's plain button; letting go opens the followers.
    await measure(profile, 'button', '[data-testid="ViewerAccountScreen.Row.UserFollowers"]');
    await session.waitForScript('the followers', `return !!${byTestId('UserFollowersScreen')};`, 30_000);

    await open(session, 'explore/index.html', 'CategoryChooser.All');
    const explore = { session, person, away: '[data-testid="ExploreScreen"] h1', theme, rows };
    await measure(explore, 'chosen chip', '[data-testid="CategoryChooser.All"]');
    const chip = await session.execute(`return document.querySelector('[data-testid^="CategoryChooser.Category:"]').getAttribute('data-testid');`);
    await measure(explore, 'chip', `[data-testid="${chip}"]`);
    await session.waitForScript('the chip chosen', `return ${byTestId(chip)}?.getAttribute('aria-pressed') === 'true';`, 15_000);
    // A chosen filter shows the chromeless Clear, whose press lets the chip go again.
    await measure(explore, 'chromeless button', '[data-testid="SearchDocs.Clear"]');
    await session.waitForScript('the filter cleared', `return ${byTestId(chip)}?.getAttribute('aria-pressed') === 'false';`, 15_000);
    await person.click(`[data-testid="${chip}"]`);
    await session.waitForScript('the chip chosen again', `return ${byTestId(chip)}?.getAttribute('aria-pressed') === 'true';`, 15_000);
    await measure(explore, 'chosen category chip', `[data-testid="${chip}"]`);
    await painted(session);
    await h.saveScreenshot(session, `explore chips ${theme}`);

    await open(session, 'settings/index.html', 'SettingsScreen.SingleKeyShortcuts');
    const settings = { session, person, away: '[data-testid="SettingsScreen.Row.TermsService"]', theme, rows };
    const toggle = '[data-testid="SettingsScreen.SingleKeyShortcuts"]';
    const on = await session.execute(`return ${byTestId('SettingsScreen.SingleKeyShortcuts')}.getAttribute('aria-checked') === 'true';`);
    await measure(settings, `switch ${on ? 'on' : 'off'}`, toggle, { part: '.toggle-switch-knob', minimum: KNOB_MINIMUM });
    await session.waitForScript('the switch turned', `return ${byTestId('SettingsScreen.SingleKeyShortcuts')}.getAttribute('aria-checked') === '${!on}';`, 15_000);
    await measure(settings, `switch ${on ? 'off' : 'on'}`, toggle, { part: '.toggle-switch-knob', minimum: KNOB_MINIMUM });
    await painted(session);
    await h.saveScreenshot(session, `settings switch ${theme}`);
  }
  console.table(rows);
  assert.deepEqual(rows.filter((row) => !row.ok), [], 'controls below the contrast minimum');
}, { timeoutMs: 300_000 });
