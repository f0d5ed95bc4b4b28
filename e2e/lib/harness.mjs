// @ts-check
// Brings up the run's pieces in order and hands the tests one object to reach them through.
import { createHash, randomBytes } from 'node:crypto';
import { createRequire } from 'node:module';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { makeRunCertificates } from './certificates.mjs';
import { bundleDevservice, startDevservice } from './devservice.mjs';
import { startXvfb } from './display.mjs';
import { startKeyring } from './keyring.mjs';
import { bringUpLoopback, checkTrustedHttps, mapHosts, privateTmp, trustCertificate } from './namespace.mjs';
import { xdotool } from './person.mjs';
import { HarnessError, runChecked } from './processes.mjs';
import { productHosts } from './product-hosts.mjs';
import { Pending } from './runner.mjs';
import { WebDriverSession } from './webdriver.mjs';

const RUN_DIR = '/tmp/velkora-e2e';
const SYSTEM_PATH = '/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin';

const whole = (/** @type {string} */ text) => text.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
const slug = (/** @type {string} */ text) => whole(text).slice(0, 60);

/**
 * A test's own artefacts folder: its name's slug, and where the slug cuts the name short a digest of the whole
 * name, so that tests alike in their first words (parts of one check, run by jobs side by side) never share one.
 * @param {string} name
 */
const testFolder = (name) =>
  whole(name).length <= 60 ? slug(name) : `${slug(name)}-${createHash('sha256').update(name).digest('hex').slice(0, 8)}`;

/**
 * @param {string} what
 * @param {() => Promise<T>} step
 * @template T
 */
async function timed(what, step) {
  const started = Date.now();
  const value = await step();
  console.log(`[e2e] ${what} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  return value;
}

/**
 * `shard` names this namespace's share of a run split over several (its logs get their own folder, and the
 * artefacts folder was emptied by the run before the shards started).
 * @typedef {{ root: string, binary: string, webExport: string, artifacts: string, shard?: string }} HarnessOptions
 */

export class Harness {
  /**
   * Starts everything inside the (already entered) namespace.
   * @param {HarnessOptions} options
   */
  static async start(options) {
    const harness = new Harness(options);
    try {
      await harness.#start();
    } catch (error) {
      await harness.stop();
      throw error;
    }
    return harness;
  }

  /** @param {HarnessOptions} options */
  constructor(options) {
    this.options = options;
    this.hosts = productHosts(join(options.root, 'maker-settings.json'));
    this.password = randomBytes(12).toString('base64url');
    this.logDir = join(options.artifacts, 'logs', ...(options.shard === undefined ? [] : [`shard-${options.shard}`]));
    /** The scripted browser's record of every URL the program opened, one JSON object a line. */
    this.browserLog = join(RUN_DIR, 'browser.jsonl');
    /** @type {import('./processes.mjs').Service[]} */
    this.services = [];
    /** @type {WebDriverSession[]} */
    this.sessions = [];
    /** @type {import('./devservice.mjs').DevserviceControl | undefined} */
    this.control = undefined;
    this.display = '';
    this.busAddress = '';
    this.caCert = '';
    this.testDir = options.artifacts;
    /** The account the scripted browser signs in with. */
    this.testAccount = { login: '', sub: '' };
    /** The scripted browser as one JavaScript file (see bundleDevservice). */
    this.browserScript = '';
    this.launches = 0;
    this.homes = 0;
  }

  async #start() {
    const { root, binary, webExport, artifacts, shard } = this.options;
    if (shard === undefined) clearArtifacts(artifacts);
    mkdirSync(this.logDir, { recursive: true });
    await timed('loopback up', bringUpLoopback);
    await timed('private /tmp', () => privateTmp([root, dirname(binary), webExport, artifacts]));
    mkdirSync(join(RUN_DIR, 'keyring-home'), { recursive: true, mode: 0o700 });
    mkdirSync(join(RUN_DIR, 'runtime'), { recursive: true, mode: 0o700 });
    writeFileSync(this.browserLog, '');

    const certificates = await timed('run CA and certificate', () => makeRunCertificates(RUN_DIR, this.hosts.all));
    this.caCert = certificates.caCert;
    await mapHosts(RUN_DIR, this.hosts.all);
    await trustCertificate(RUN_DIR, certificates.caCert);

    const scripts = await timed('devservice bundled', () => bundleDevservice(root));
    this.browserScript = scripts.browser;
    const devservice = await timed('devservice on :443', () =>
      startDevservice({
        script: scripts.service,
        logDir: this.logDir,
        cert: certificates.cert,
        key: certificates.key,
        apiOrigin: this.hosts.origin(this.hosts.api),
        updateOrigin: this.hosts.origin(this.hosts.update),
        password: this.password,
      }),
    );
    this.services.push(devservice.service);
    this.control = devservice.control;
    [this.testAccount] = (await devservice.control.call('GET', '/accounts')).accounts;
    await timed('trusted HTTPS to the product hosts', () =>
      checkTrustedHttps(`${this.hosts.origin(this.hosts.api)}/oidc/.well-known/openid-configuration`),
    );

    const xvfb = await timed('Xvfb', () => startXvfb(this.logDir));
    this.services.push(xvfb.service);
    this.display = xvfb.display;

    const keyring = await timed('D-Bus session and unlocked keyring', () =>
      startKeyring({ logDir: this.logDir, home: join(RUN_DIR, 'keyring-home'), runtimeDir: join(RUN_DIR, 'runtime') }),
    );
    this.services.push(keyring.service);
    this.busAddress = keyring.busAddress;
  }

  /** @returns {import('./devservice.mjs').DevserviceControl} */
  get devservice() {
    if (this.control === undefined) throw new Error('devservice is not running');
    return this.control;
  }

  /** @param {string} name */
  async beforeTest(name) {
    this.testDir = join(this.options.artifacts, testFolder(name));
    mkdirSync(this.testDir, { recursive: true });
    writeFileSync(this.browserLog, '');
    await this.devservice.reset();
  }

  /**
   * Keeps what each open window showed when a test failed, so that a failure in CI can be looked at; a window that
   * no longer answers is left out.
   */
  async keepFailure() {
    // Which window had the keyboard: keys typed while no window has it are lost without a trace on the page.
    const keyboard = await xdotool(this, 'getwindowfocus').then((id) => `0x${Number(id.trim()).toString(16)}`, () => 'none');
    const windows = await this.visibleWindows().catch(() => []);
    console.log(`[e2e] at the failure the keyboard was with window ${keyboard}; windows shown: ${JSON.stringify(windows)}`);
    await Promise.all(
      this.sessions.map(async (session, index) => {
        const shot = await Promise.race([
          session.screenshot(),
          new Promise((resolve) => setTimeout(() => resolve(null), 10_000).unref()),
        ]).catch(() => null);
        if (!shot) return;
        const path = join(this.testDir, `failed-${index + 1}.png`);
        writeFileSync(path, shot);
        console.log(`[e2e] screenshot at the failure: ${path}`);
      }),
    );
  }

  async afterTest() {
    await Promise.all(this.sessions.splice(0).map((s) => s.close()));
  }

  /**
   * The environment the program gets (through the driver): a fresh home, the run's display and bus, automation on,
   * and the scripted browser first on PATH. No endpoint variables: the product hosts resolve to the stand-in, so
   * the built-in endpoints are the ones under test.
   * @param {string} home
   * @param {Record<string, string>} extra
   */
  programEnvironment(home, extra) {
    const account = { login: this.testAccount.login, password: this.password };
    return {
      PATH: `${join(this.options.root, 'e2e', 'bin')}:${SYSTEM_PATH}`,
      HOME: home,
      XDG_DATA_HOME: join(home, '.local', 'share'),
      XDG_CONFIG_HOME: join(home, '.config'),
      XDG_CACHE_HOME: join(home, '.cache'),
      XDG_RUNTIME_DIR: join(RUN_DIR, 'runtime'),
      DISPLAY: this.display,
      DBUS_SESSION_BUS_ADDRESS: this.busAddress,
      LANG: 'C.UTF-8',
      NO_AT_BRIDGE: '1',
      GSETTINGS_BACKEND: 'memory',
      VELKORA_AUTOMATION: '1',
      SCRIPTED_BROWSER_LOG: this.browserLog,
      SCRIPTED_BROWSER_SCRIPT: this.browserScript,
      SCRIPTED_BROWSER_FOLLOW: this.hosts.origin(this.hosts.api),
      SCRIPTED_BROWSER_FILL: JSON.stringify(account),
      NODE_EXTRA_CA_CERTS: this.caCert,
      ...extra,
    };
  }

  /** A new home folder, empty but for the scripted browser as its default program for links. */
  freshHome() {
    const home = join(RUN_DIR, 'homes', String(++this.homes));
    mkdirSync(home, { recursive: true, mode: 0o700 });
    this.installScriptedBrowser(home);
    return home;
  }

  /**
   * The program hands links to the desktop's default program for their scheme, found through the home's desktop
   * entries: the scripted browser `e2e/bin/xdg-open` is that program for every scheme the program opens.
   * @param {string} home
   */
  installScriptedBrowser(home) {
    const entry = 'velkora-scripted-browser.desktop';
    const schemes = ['http', 'https', 'mailto', 'sms'].map((scheme) => `x-scheme-handler/${scheme}`);
    const applications = join(home, '.local', 'share', 'applications');
    mkdirSync(applications, { recursive: true });
    writeFileSync(
      join(applications, entry),
      `[Desktop Entry]\nType=Application\nName=Scripted browser\nExec=${join(this.options.root, 'e2e', 'bin', 'xdg-open')} %u\n` +
        `MimeType=${schemes.join(';')};\nNoDisplay=true\n`,
    );
    mkdirSync(join(home, '.config'), { recursive: true });
    writeFileSync(
      join(home, '.config', 'mimeapps.list'),
      `[Default Applications]\n${schemes.map((type) => `${type}=${entry}`).join('\n')}\n`,
    );
  }

  /** Marks the calling test pending unless the program has been built. */
  requireProgram() {
    if (!existsSync(this.options.binary)) throw new Pending(`${this.options.binary} is not built yet`);
  }

  /**
   * The title of the start page in the web export that the program embeds.
   * @returns {string}
   */
  startPageTitle() {
    const index = join(this.options.webExport, 'index.html');
    if (!existsSync(index)) throw new Pending(`the web export ${index} is not built yet`);
    // The stand-in's HTML parser (devservice is installed for every run).
    const { parse } = createRequire(join(this.options.root, 'devservice', 'package.json'))('node-html-parser');
    const title = parse(readFileSync(index, 'utf8')).querySelector('title');
    if (title === null) throw new Error(`${index} has no <title>`);
    return title.text.trim();
  }

  /**
   * Starts the program under WebDriver, with a fresh home unless `home` names one (from `freshHome`) that an earlier
   * start of this test used, as a restart does; it is closed after the test. `binary` starts another copy of the
   * program (an installed one) instead of the run's.
   * @param {{ env?: Record<string, string>, login?: { login: string, password: string }, home?: string, binary?: string }} [options]
   */
  async launch(options = {}) {
    this.requireProgram();
    const n = ++this.launches;
    const home = options.home ?? this.freshHome();
    const env = this.programEnvironment(home, {
      ...(options.login ? { SCRIPTED_BROWSER_FILL: JSON.stringify(options.login) } : {}),
      ...options.env,
    });
    const session = await WebDriverSession.launch({
      binary: options.binary ?? this.options.binary,
      env,
      logPath: join(this.testDir, `program-${n}.log`),
    });
    this.sessions.push(session);
    return session;
  }

  /**
   * Saves what the session's page shows as a PNG among the run's artefacts and prints its path.
   * @param {WebDriverSession} session
   * @param {string} name
   */
  async saveScreenshot(session, name) {
    const path = join(this.testDir, `${slug(name)}.png`);
    writeFileSync(path, await session.screenshot());
    console.log(`[e2e] screenshot: ${path}`);
    return path;
  }

  /** Top-level windows that are mapped on the run's display, with their sizes. */
  async visibleWindows() {
    const env = { PATH: SYSTEM_PATH, DISPLAY: this.display };
    const { stdout } = await runChecked('xwininfo', ['-root', '-children'], { env });
    const ids = [...stdout.matchAll(/^\s+(0x[0-9a-f]+) /gm)].map((m) => m[1] ?? '');
    const windows = [];
    for (const id of ids) {
      const info = (await runChecked('xwininfo', ['-id', id], { env })).stdout;
      if (!/Map State: IsViewable/.test(info)) continue;
      windows.push({
        id,
        width: Number(/Width: (\d+)/.exec(info)?.[1]),
        height: Number(/Height: (\d+)/.exec(info)?.[1]),
      });
    }
    return windows;
  }

  /**
   * The scripted browser's records so far.
   * @returns {Record<string, any>[]}
   */
  browserEntries() {
    return readFileSync(this.browserLog, 'utf8')
      .split('\n')
      .filter(Boolean)
      .map((line) => JSON.parse(line));
  }

  async stop() {
    await this.afterTest();
    for (const service of this.services.reverse()) await service.stop();
  }
}

const ARTIFACTS_MARK = '.velkora-e2e-artifacts';

/**
 * Empties the artefacts folder of the previous run; a folder that is not one refuses.
 * @param {string} dir
 */
export function clearArtifacts(dir) {
  if (existsSync(dir) && readdirSync(dir).length > 0 && !existsSync(join(dir, ARTIFACTS_MARK))) {
    throw new HarnessError(`refusing to empty ${dir}: it is not an e2e artefacts folder`);
  }
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, ARTIFACTS_MARK), '');
}
