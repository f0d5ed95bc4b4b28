// Starts the stand-in: the product listener (all product hosts on one port) and the control listener, loopback only.
import { randomBytes } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import type { AddressInfo } from 'node:net';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { controlApp } from './control/control-api.ts';
import { DevService } from './service.ts';

const LOOPBACK = '127.0.0.1';
const USAGE = `usage: npm run start -- [--port N] [--control-port N] [--tls-cert FILE --tls-key FILE]
                      [--api-origin URL] [--update-origin URL] [--data FILE]
The service's data is kept in FILE (SQLite; seeded when new), else in memory.
The test password comes from DEVSERVICE_TEST_PASSWORD; without it one is made and written to data/test-password.`;

function parsePort(text: string, name: string): number {
  const port = Number(text);
  if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`--${name} must be a port number`);
  return port;
}

function testPassword(): string {
  const fromEnvironment = process.env.DEVSERVICE_TEST_PASSWORD;
  if (fromEnvironment !== undefined && fromEnvironment !== '') return fromEnvironment;
  const file = join(dirname(fileURLToPath(import.meta.url)), '..', 'data', 'test-password');
  const password = randomBytes(12).toString('base64url');
  mkdirSync(dirname(file), { recursive: true, mode: 0o700 });
  writeFileSync(file, `${password}\n`, { mode: 0o600 });
  console.log(`devservice: test password written to ${file}`);
  return password;
}

function dataFile(path: string): string {
  mkdirSync(dirname(resolve(path)), { recursive: true, mode: 0o700 });
  return path;
}

function listen(server: http.Server, port: number): Promise<number> {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, LOOPBACK, () => resolve((server.address() as AddressInfo).port));
  });
}

async function main(): Promise<void> {
  const { values } = parseArgs({
    options: {
      port: { type: 'string', default: '8787' },
      'control-port': { type: 'string', default: '8788' },
      'tls-cert': { type: 'string' },
      'tls-key': { type: 'string' },
      'api-origin': { type: 'string' },
      'update-origin': { type: 'string' },
      data: { type: 'string' },
      help: { type: 'boolean' },
    },
  });
  if (values.help) {
    console.log(USAGE);
    return;
  }
  const port = parsePort(values.port, 'port');
  const controlPort = parsePort(values['control-port'], 'control-port');
  if ((values['tls-cert'] === undefined) !== (values['tls-key'] === undefined)) {
    throw new Error('--tls-cert and --tls-key go together');
  }
  const tls = values['tls-cert'] !== undefined;
  // The issuer names the bound port, so the service is made after binding; requests wait for it meanwhile.
  let ready!: (service: DevService) => void;
  const created = new Promise<DevService>((resolve) => (ready = resolve));
  const product = tls
    ? https.createServer({ cert: readFileSync(values['tls-cert']!), key: readFileSync(values['tls-key']!) })
    : http.createServer();
  const control = http.createServer();
  product.on('request', (req, res) => void created.then((s) => s.productApp(req, res)));
  product.on('upgrade', (req, socket, head) => void created.then((s) => s.handleUpgrade(req, socket, head)));
  const controls = created.then(controlApp);
  control.on('request', (req, res) => void controls.then((app) => app(req, res)));
  const productPort = await listen(product, port);
  const boundControlPort = await listen(control, controlPort);
  const ownOrigin = `${tls ? 'https' : 'http'}://${LOOPBACK}${productPort === (tls ? 443 : 80) ? '' : `:${productPort}`}`;
  const service = await DevService.create({
    apiOrigin: values['api-origin'] ?? ownOrigin,
    updateOrigin: values['update-origin'] ?? ownOrigin,
    password: testPassword(),
    ...(values.data === undefined ? {} : { dataFile: dataFile(values.data) }),
  });
  ready(service);
  console.log(
    `devservice: ready; issuer ${service.issuer}; product ${ownOrigin}; control http://${LOOPBACK}:${boundControlPort}/__control`,
  );

  const stop = (): void => {
    service.close();
    product.close();
    control.close();
    product.closeAllConnections();
    control.closeAllConnections();
  };
  process.once('SIGTERM', stop);
  process.once('SIGINT', stop);
}

main().catch((error: unknown) => {
  console.error(`devservice: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
});
