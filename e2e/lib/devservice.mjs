// @ts-check
// The stand-in of the product's hosts, on port 443 of the namespace, and the tests' client of its control API.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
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

/**
 * @param {{ root: string, logDir: string, cert: string, key: string, apiOrigin: string, updateOrigin: string,
 *   password: string }} options
 */
export async function startDevservice(options) {
  const dir = join(options.root, 'devservice');
  const tsx = join(dir, 'node_modules', '.bin', 'tsx');
  if (!existsSync(tsx)) throw new HarnessError(`devservice is not installed (${tsx} missing): run ./dev setup`);
  const service = Service.start(
    'devservice',
    tsx,
    [
      join(dir, 'src', 'main.ts'),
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
