// @ts-check
// Small reads of the program's page that many tests make.

/** A script expression for the element with a test id. @param {string} id */
export const byTestId = (id) => `document.querySelector('[data-testid="${id}"]')`;

/**
 * Waits until the page has loaded and the start-up overlay is gone; answers the address.
 * @param {import('./webdriver.mjs').WebDriverSession} session
 */
export const pageIsLive = (session) =>
  session.waitForScript(
    'the page is live',
    'return document.readyState === "complete" && !document.querySelector(".desktop-startup") && location.href',
    30_000,
  );

/**
 * Lets the web view paint what the page now holds, before a screenshot takes it.
 * @param {import('./webdriver.mjs').WebDriverSession} session
 */
export const painted = (session) => session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));');
