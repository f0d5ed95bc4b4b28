// @ts-check
// WebDriver's way of pressing, typing and calling the bridge that many tests share. WebDriver scrolls a target into
// view and aims at its centre for the test; where what is proven is the input itself, use `person.mjs` instead.
import { ELEMENT } from './webdriver.mjs';
import { waitFor } from './processes.mjs';

/** @typedef {import('./webdriver.mjs').WebDriverSession} Session */

/** The CSS selector of the element with a test id. @param {string} id */
export const testId = (id) => `[data-testid="${id}"]`;

/** The text field that carries a test id or sits inside the element that does. @param {string} id */
export const fieldOf = (id) => `${testId(id)} textarea, ${testId(id)} input, textarea${testId(id)}, input${testId(id)}`;

/** The longest a control may take to appear: a screen's first data on a loaded machine. */
const SHOWN_MS = 60_000;

/**
 * Waits until `selector` matches (and, with `enabled`, the element can be pressed); answers a script expression
 * for it.
 * @param {Session} session
 * @param {string} selector
 * @param {{ enabled?: boolean, timeoutMs?: number }} [options]
 */
export async function shown(session, selector, options = {}) {
  const element = `document.querySelector(${JSON.stringify(selector)})`;
  const check = options.enabled
    ? `const el = ${element}; return !!el && !el.disabled && el.getAttribute('aria-disabled') !== 'true';`
    : `return !!${element};`;
  await session.waitForScript(`${selector} is shown${options.enabled ? ' and can be pressed' : ''}`, check, options.timeoutMs ?? SHOWN_MS);
  return element;
}

/**
 * Presses the element `selector` names once it is shown. `centre` scrolls it to the middle of its scroller first,
 * clear of bars fixed at the pane's edges that WebDriver's own scrolling leaves it under.
 * @param {Session} session
 * @param {string} selector
 * @param {{ enabled?: boolean, centre?: boolean, timeoutMs?: number }} [options]
 */
export async function pressAt(session, selector, options = {}) {
  const element = await shown(session, selector, options);
  if (options.centre) await session.execute(`${element}.scrollIntoView({ block: 'center' });`);
  // A control that is laid out again (its data arriving) has for a moment no point WebDriver can press.
  await waitFor(
    `${selector} can be reached`,
    async () => {
      try {
        await session.click(await session.find(selector));
        return true;
      } catch (error) {
        if (!/not interactable/.test(String(error))) throw error;
        return undefined;
      }
    },
    { timeoutMs: options.timeoutMs ?? 30_000 },
  );
}

/**
 * Presses the element with test id `id` once it is shown.
 * @param {Session} session
 * @param {string} id
 * @param {{ enabled?: boolean, centre?: boolean, timeoutMs?: number }} [options]
 */
export const press = (session, id, options) => pressAt(session, testId(id), options);

/**
 * Presses the first element matching `selector` whose text is `text`, once there is one.
 * @param {Session} session
 * @param {string} selector
 * @param {string} text
 */
export async function pressText(session, selector, text) {
  const found = await session.waitForScript(
    `"${text}" on screen`,
    `return [...document.querySelectorAll(${JSON.stringify(selector)})].find((element) => element.textContent.trim() === ${JSON.stringify(text)}) || null;`,
    30_000,
  );
  await session.click(found[ELEMENT]);
}

/**
 * Clicks into the field `selector` names once it is shown and types `text` there through WebDriver.
 * @param {Session} session
 * @param {string} selector
 * @param {string} text
 */
export async function typeInto(session, selector, text) {
  await shown(session, selector);
  const field = await session.find(selector);
  await session.click(field);
  await session.command('POST', `/element/${field}/value`, { text });
}

/**
 * Types `text` key by key to whatever has the focus, with Control held if `control`.
 * @param {Session} session
 * @param {string} text
 * @param {{ control?: boolean }} [options]
 */
export async function typeKeys(session, text, options = {}) {
  const keys = [...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  const actions = options.control ? [{ type: 'keyDown', value: '\uE009' }, ...keys, { type: 'keyUp', value: '\uE009' }] : keys;
  await session.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  await session.command('DELETE', '/actions').catch(() => {});
}

const INVOKE = `const [cmd, args, done] = arguments;
  window.__VELKORA_INTERNALS__.invoke(cmd, args).then(
    (value) => done({ ok: true, value }),
    (error) => done({ ok: false, error }));`;

/**
 * Calls a bridge command from the page, as the web application does; answers `{ ok: true, value }` or
 * `{ ok: false, error }`.
 * @param {Session} session
 * @param {string} command
 * @param {Record<string, unknown>} [args]
 * @returns {Promise<{ ok: true, value: any } | { ok: false, error: any }>}
 */
export const invoke = (session, command, args = {}) => session.executeAsync(INVOKE, command, args);
