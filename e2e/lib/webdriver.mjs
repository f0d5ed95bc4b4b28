// @ts-check
// W3C WebDriver over fetch, to WebKitWebDriver. Each session gets its own driver, which starts the program
// with the driver's environment (the only way to hand the program its environment).
import { createServer } from 'node:net';
import { HarnessError, Service, sleep, waitFor } from './processes.mjs';

export const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
export const BROWSER_NAME = 'velkora';

const PAINT_KEEPER = 'data-e2e-paint-keeper';
const KEEP_PAINTING = `
  if (document.querySelector('[${PAINT_KEEPER}]')) return;
  const box = document.createElement('div');
  box.setAttribute('${PAINT_KEEPER}', '');
  box.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none';
  document.documentElement.append(box);
  let moved = false;
  const frame = () => {
    if (!box.isConnected) return;
    moved = !moved;
    box.style.transform = moved ? 'translateX(1px)' : 'none';
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);`;
const STOP_PAINTING = `document.querySelector('[${PAINT_KEEPER}]')?.remove();`;

/** How long one in-page wait runs before it reports back (the driver ends a script after 30 s). */
const IN_PAGE_STRETCH_MS = 5_000;
/** How often the page asks a waited-for script again. */
const IN_PAGE_INTERVAL_MS = 20;

/**
 * An asynchronous script that asks `body` again and again until it gives a truthy value or the time given as its
 * argument has passed, and reports `{ value }` (the last one) or `{ error }` (what the script threw).
 * @param {string} body a function body
 */
const untilTruthy = (body) => `const [forMs, done] = arguments;
  const check = function () {
${body}
  };
  const until = Date.now() + forMs;
  const ask = () => {
    let answer;
    try {
      answer = Promise.resolve(check());
    } catch (error) {
      answer = Promise.reject(error);
    }
    answer.then(
      (value) => (value || Date.now() >= until ? done({ value }) : setTimeout(ask, ${IN_PAGE_INTERVAL_MS})),
      (error) => done({ error: String(error) }),
    );
  };
  ask();`;

export class WebDriverError extends Error {
  /** @param {string} error @param {string} message */
  constructor(error, message) {
    super(`${error}: ${message}`);
    this.error = error;
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = /** @type {import('node:net').AddressInfo} */ (server.address());
      server.close(() => resolve(address.port));
    });
  });
}

/**
 * @param {string} base
 * @param {string} method
 * @param {string} path
 * @param {unknown} body
 * @param {number} timeoutMs
 */
async function send(base, method, path, body, timeoutMs) {
  let response;
  try {
    response = await fetch(`${base}${path}`, {
      method,
      ...(body === undefined ? {} : { body: JSON.stringify(body), headers: { 'content-type': 'application/json' } }),
      signal: AbortSignal.timeout(timeoutMs),
    });
  } catch (error) {
    const reason = error instanceof Error && error.name === 'TimeoutError' ? `no answer within ${timeoutMs} ms` : String(error);
    throw new WebDriverError('timeout', `${method} ${path}: ${reason}`);
  }
  const answer = await response.json().catch(() => ({}));
  const value = answer?.value;
  if (!response.ok) throw new WebDriverError(value?.error ?? `http ${response.status}`, value?.message ?? '');
  return value;
}

export class WebDriverSession {
  /**
   * @param {Service} driver
   * @param {string} base
   * @param {string} id
   * @param {Record<string, unknown>} capabilities
   */
  constructor(driver, base, id, capabilities) {
    this.driver = driver;
    this.base = base;
    this.id = id;
    this.capabilities = capabilities;
  }

  /**
   * Starts a driver and, through it, the program; as another user of the system with `user`.
   * @param {{ binary: string, args?: string[], env: NodeJS.ProcessEnv, logPath: string, timeoutMs?: number, user?: { uid: number, gid: number } }} options
   */
  static async launch(options) {
    const port = await freePort();
    const base = `http://127.0.0.1:${port}`;
    const driver = Service.start('WebKitWebDriver', 'WebKitWebDriver', [`--port=${port}`], {
      env: options.env,
      logPath: options.logPath,
      user: options.user,
    });
    try {
      await waitFor('WebKitWebDriver', () => send(base, 'GET', '/status', undefined, 2000).then((v) => (v?.ready ? v : undefined)), {
        timeoutMs: 10_000,
        // The driver listens within moments of its start; a long interval would be most of the wait.
        intervalMs: 20,
        service: driver,
      });
      const timeoutMs = options.timeoutMs ?? 30_000;
      const created = await send(
        base,
        'POST',
        '/session',
        {
          capabilities: {
            alwaysMatch: {
              browserName: BROWSER_NAME,
              'webkitgtk:browserOptions': { binary: options.binary, args: options.args ?? [] },
            },
          },
        },
        timeoutMs,
      ).catch((error) => {
        throw new HarnessError(
          `the program did not start a WebDriver session (${error.message}). It must allow automation when ` +
            `VELKORA_AUTOMATION=1 and answer with its main web view; a program that exits at once (another ` +
            `instance running) hangs the driver. Driver and program log ends with:\n${driver.tail()}`,
        );
      });
      return new WebDriverSession(driver, base, created.sessionId, created.capabilities);
    } catch (error) {
      await driver.stop();
      throw error;
    }
  }

  /**
   * @param {string} method
   * @param {string} path below the session
   * @param {unknown} [body]
   * @param {number} [timeoutMs]
   */
  command(method, path, body, timeoutMs = 30_000) {
    return send(this.base, method, `/session/${this.id}${path}`, body, timeoutMs);
  }

  /** @param {string} url */
  navigate(url) {
    return this.command('POST', '/url', { url });
  }

  /** @returns {Promise<string[]>} the handles of the program's windows that have a web view */
  windowHandles() {
    return this.command('GET', '/window/handles');
  }

  /** @returns {Promise<string>} */
  windowHandle() {
    return this.command('GET', '/window');
  }

  /** @param {string} handle the window that later commands go to */
  switchToWindow(handle) {
    return this.command('POST', '/window', { handle });
  }

  /** @returns {Promise<string>} */
  url() {
    return this.command('GET', '/url');
  }

  /** @returns {Promise<string>} */
  title() {
    return this.command('GET', '/title');
  }

  /**
   * @param {string} script a function body; `arguments` holds `args`
   * @param {unknown[]} args
   */
  execute(script, ...args) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  /**
   * @param {string} script a function body that calls `arguments[arguments.length - 1]` with its result
   * @param {unknown[]} args
   */
  executeAsync(script, ...args) {
    return this.command('POST', '/execute/async', { script, args });
  }

  /** @param {string} css @returns {Promise<string>} the element id */
  async find(css) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: css });
    return found[ELEMENT];
  }

  /**
   * Performs the steps of one mouse (W3C pointer actions) in order, then releases what they left pressed unless
   * `hold` keeps it for a later call.
   * @param {Record<string, unknown>[]} steps
   * @param {{ hold?: boolean }} [options]
   */
  async mouse(steps, options = {}) {
    await this.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: steps }] });
    if (!options.hold) await this.command('DELETE', '/actions').catch(() => {});
  }

  /** @param {string} element */
  click(element) {
    return this.command('POST', `/element/${element}/click`, {});
  }

  /**
   * The page as PNG (web content only: native widgets over it are not drawn). Where no GPU renders, the program
   * draws pages without composited layers, and there WebKit answers the screenshot's wait for the next
   * presentation only after a paint that changed something: an idle page never paints again and the command never
   * returns. An empty, transparent pixel box that moves every frame keeps the page painting until the picture is
   * taken.
   */
  async screenshot() {
    await this.execute(KEEP_PAINTING);
    try {
      return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    } finally {
      await this.execute(STOP_PAINTING).catch(() => {});
    }
  }

  /**
   * Waits until a script returns a truthy value, which is answered. The page itself asks the script again every
   * few milliseconds (a round trip through the driver for each ask would cost far more and see the change late), in
   * stretches well inside the driver's script limit; a script that throws fails the wait as it would at once.
   * @param {string} what
   * @param {string} script a function body, given no arguments
   * @param {number} [timeoutMs]
   */
  async waitForScript(what, script, timeoutMs = 15_000) {
    const deadline = Date.now() + timeoutMs;
    const waitInPage = untilTruthy(script);
    let last;
    for (;;) {
      const answer = await this.executeAsync(waitInPage, Math.min(IN_PAGE_STRETCH_MS, Math.max(0, deadline - Date.now()))).catch((error) => {
        // A navigation that began while the script ran ends it; the condition is asked of the next page.
        if (error instanceof WebDriverError && error.message.includes('before the unload event')) return { value: null, cutOff: true };
        throw error;
      });
      if (answer.cutOff) await sleep(IN_PAGE_INTERVAL_MS);
      if ('error' in answer) throw new WebDriverError('javascript error', `${what}: ${answer.error}`);
      last = answer.value;
      if (last) return last;
      if (Date.now() >= deadline) throw new Error(`${what}: not reached within ${timeoutMs} ms (last value ${JSON.stringify(last)})`);
    }
  }

  /** Ends the session (the program closes its window and exits) and the driver. */
  async close() {
    if (this.driver.running) await this.command('DELETE', '', undefined, 10_000).catch(() => {});
    await this.driver.stop();
  }
}
