// @ts-check
// The stand-in of the product's hosts, on port 443 of the namespace, and the tests' client of its control API.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { HarnessError, Service, waitFor } from './processes.mjs';

const CONTROL_PORT = 9480;

export class DevserviceControl {
  /** @param {string} origin */
  constructor(origin) {
    this.origin = origin;
  }

  /**
   * @param {string} method
   * @param {string} path below /__control
   * @param {unknown} [body] sent as JSON
   */
  async call(method, path, body) {
    const response = await fetch(`${this.origin}/__control${path}`, {
      method,
      signal: AbortSignal.timeout(10_000),
      ...(body === undefined ? {} : { body: JSON.stringify(body), headers: { 'content-type': 'application/json' } }),
    });
    const text = await response.text();
    if (!response.ok) throw new Error(`control ${method} ${path}: ${response.status} ${text}`);
    return text === '' ? undefined : JSON.parse(text);
  }

  /** @param {Record<string, unknown>} [settings] */
  reset(settings = {}) {
    return this.call('POST', '/reset', settings);
  }

  /**
   * @param {{ path?: string, since?: number }} [filter]
   * @returns {Promise<{ seq: number, method: string, host: string, path: string, query: [string, string][],
   *   headers: Record<string, string>, form?: [string, string][], status?: number, closed?: boolean }[]>}
   */
  async requests(filter = {}) {
    const query = new URLSearchParams();
    if (filter.path !== undefined) query.set('path', filter.path);
    if (filter.since !== undefined) query.set('since', String(filter.since));
    return (await this.call('GET', `/requests?${query}`)).requests;
  }

  /** The number of the last request the stand-in has seen, for `requests({ since })`. */
  async lastRequest() {
    return (await this.requests()).at(-1)?.seq ?? 0;
  }

  /**
   * Waits until a GraphQL operation of this name sent after request `since` has been answered with 200: a page shows
   * some changes at once, and leaving it before the service answered would cut the request off.
   * @param {string} operationName
   * @param {number} since
   */
  async answered(operationName, since) {
    await waitFor(`the stand-in's answer to ${operationName}`, async () => {
      const requests = await this.requests({ path: '/graphql', since });
      return requests.some((r) => r.operationName === operationName && r.closed && r.status === 200) ? true : undefined;
    }, { timeoutMs: 60_000, intervalMs: 200 });
  }
}

/** An asset found beside its module (`new URL('./file', import.meta.url)`), which a bundle must still find there. */
const ASSET_URL = /new URL\((['"][^'"]+['"]), import\.meta\.url\)/g;

/**
 * The stand-in's programs as plain JavaScript, one file each with the packages left to node: compiling the
 * TypeScript at every start cost seconds of processor time, and the scripted browser starts twice for every
 * sign-in. The files are named by their content under devservice's own node_modules (where their packages are
 * found), so runs side by side share them and one being written is never read.
 * @param {string} root the repository
 * @returns {Promise<{ service: string, browser: string }>}
 */
export async function bundleDevservice(root) {
  const dir = join(root, 'devservice');
  const require = createRequire(join(dir, 'package.json'));
  /** @type {typeof import('esbuild')} */
  let esbuild;
  try {
    esbuild = require('esbuild');
  } catch {
    throw new HarnessError(`devservice is not installed (no esbuild in ${join(dir, 'node_modules')}): run ./dev setup`);
  }
  /** @type {import('esbuild').Plugin} */
  const assetsInPlace = {
    name: 'assets-in-place',
    setup(build) {
      build.onLoad({ filter: /\.ts$/ }, ({ path }) => ({
        contents: readFileSync(path, 'utf8').replace(ASSET_URL, (_, file) => `new URL(${file}, ${JSON.stringify(pathToFileURL(path).href)})`),
        loader: 'ts',
      }));
    },
  };
  const out = join(dir, 'node_modules', '.cache', 'velkora-e2e');
  mkdirSync(out, { recursive: true });
  const bundle = async (/** @type {string} */ entry) => {
    const { outputFiles } = await esbuild.build({
      entryPoints: [join(dir, 'src', entry)],
      bundle: true,
      platform: 'node',
      format: 'esm',
      packages: 'external',
      write: false,
      outfile: 'out.mjs',
      logLevel: 'silent',
      plugins: [assetsInPlace],
    });
    const text = outputFiles[0].text;
    const file = join(out, `${createHash('sha256').update(text).digest('hex').slice(0, 16)}.mjs`);
    if (!existsSync(file)) {
      const partial = `${file}.${process.pid}`;
      writeFileSync(partial, text);
      renameSync(partial, file);
    }
    return file;
  };
  return { service: await bundle('main.ts'), browser: await bundle(join('browser', 'xdg-open.ts')) };
}

/**
 * @param {{ script: string, logDir: string, cert: string, key: string, apiOrigin: string, updateOrigin: string,
 *   password: string }} options `script` from bundleDevservice
 */
export async function startDevservice(options) {
  const service = Service.start(
    'devservice',
    process.execPath,
    [
      options.script,
      '--port', '443',
      '--control-port', String(CONTROL_PORT),
      '--tls-cert', options.cert,
      '--tls-key', options.key,
      '--api-origin', options.apiOrigin,
      '--update-origin', options.updateOrigin,
    ],
    {
      env: { PATH: process.env.PATH, HOME: '/tmp', DEVSERVICE_TEST_PASSWORD: options.password },
      logPath: join(options.logDir, 'devservice.log'),
    },
  );
  const control = new DevserviceControl(`http://127.0.0.1:${CONTROL_PORT}`);
  await waitFor('devservice', () => control.call('GET', '/health'), { timeoutMs: 30_000, intervalMs: 150, service });
  return { service, control };
}
