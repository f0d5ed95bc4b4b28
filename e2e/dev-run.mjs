#!/usr/bin/env node
// @ts-check
// `./dev run`: the program against the local stand-in of the service, with its seeded data. Usage:
//   node e2e/dev-run.mjs --binary build/velkora-desktop [--browser scripted|system] [--data FILE]
// Enters a private mount, network and process namespace (as the end-to-end run does) in which every product host
// resolves to loopback and a CA made for the run is trusted; starts devservice on port 443 there and then the
// program on the caller's display. Sign-in goes through devservice's scripted browser (the first test account)
// unless --browser system is given. Ends when the program ends; the data stays in FILE for the next run, and so
// does the private keyring (beside FILE) that a machine without a session bus gets, with the session in it.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { makeRunCertificates } from './lib/certificates.mjs';
import { DevserviceControl } from './lib/devservice.mjs';
import { startKeyring } from './lib/keyring.mjs';
import {
  bringUpLoopback,
  checkTrustedHttps,
  insideNamespace,
  mapHosts,
  namespaceFlags,
  runInNamespace,
  trustCertificate,
} from './lib/namespace.mjs';
import { Service, waitFor } from './lib/processes.mjs';
import { productHosts } from './lib/product-hosts.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = resolve(HERE, '..');
const CONTROL_PORT = 9480;

function options() {
  return parseArgs({
    options: {
      binary: { type: 'string', default: join(ROOT, 'build', 'velkora-desktop') },
      browser: { type: 'string', default: 'scripted' },
      data: { type: 'string', default: join(ROOT, 'devservice', 'data', 'devservice.sqlite') },
    },
  }).values;
}

async function outside() {
  const found = await namespaceFlags();
  if ('unavailable' in found) {
    console.error(`dev run: the local stand-in needs a private namespace: ${found.unavailable}`);
    console.error('dev run: use ./dev run --production to start the program against the production hosts');
    return 1;
  }
  return runInNamespace(found.flags, fileURLToPath(import.meta.url), 'dev run');
}

async function inside() {
  const values = options();
  if (values.browser !== 'scripted' && values.browser !== 'system') throw new Error('--browser is scripted or system');
  const hosts = productHosts(join(ROOT, 'maker-settings.json'));
  const runDir = mkdtempSync(join(tmpdir(), 'velkora-dev-run-'));
  const dataFile = resolve(values.data);
  mkdirSync(dirname(dataFile), { recursive: true, mode: 0o700 });
  const password = process.env.DEVSERVICE_TEST_PASSWORD || randomBytes(9).toString('base64url');
  /** @type {Service | undefined} */
  let devservice;
  /** @type {Service | undefined} */
  let keyring;
  try {
    await bringUpLoopback();
    // The session is kept in the desktop's Secret Service; a machine without a session bus (a bare or virtual
    // display) gets a private one whose keyring is kept beside the data, so that the next start finds the
    // vault's secret and with it the session.
    let busAddress = process.env.DBUS_SESSION_BUS_ADDRESS;
    if (!busAddress) {
      const home = join(dirname(dataFile), 'dev-run-keyring');
      const runtimeDir = join(runDir, 'runtime');
      mkdirSync(home, { recursive: true, mode: 0o700 });
      mkdirSync(runtimeDir, { recursive: true, mode: 0o700 });
      const passwordFile = join(home, 'password');
      if (!existsSync(passwordFile)) writeFileSync(passwordFile, randomBytes(12).toString('base64url'), { mode: 0o600 });
      const keyringPassword = readFileSync(passwordFile, 'utf8');
      ({ service: keyring, busAddress } = await startKeyring({ logDir: runDir, home, runtimeDir, password: keyringPassword }));
      console.log(`dev run: no session bus; a private one with the keyring kept in ${home}`);
    }
    const certificates = await makeRunCertificates(runDir, hosts.all);
    await mapHosts(runDir, hosts.all);
    await trustCertificate(runDir, certificates.caCert);
    const dir = join(ROOT, 'devservice');
    devservice = Service.start(
      'devservice',
      join(dir, 'node_modules', '.bin', 'tsx'),
      [
        join(dir, 'src', 'main.ts'),
        '--port', '443',
        '--control-port', String(CONTROL_PORT),
        '--tls-cert', certificates.cert,
        '--tls-key', certificates.key,
        '--api-origin', hosts.origin(hosts.api),
        '--update-origin', hosts.origin(hosts.update),
        '--data', dataFile,
      ],
      { env: { PATH: process.env.PATH, HOME: process.env.HOME, DEVSERVICE_TEST_PASSWORD: password }, logPath: join(dirname(dataFile), 'dev-run.log') },
    );
    const control = new DevserviceControl(`http://127.0.0.1:${CONTROL_PORT}`);
    await waitFor('devservice', () => control.call('GET', '/health'), { timeoutMs: 30_000, intervalMs: 150, service: devservice });
    await checkTrustedHttps(`${hosts.origin(hosts.api)}/oidc/.well-known/openid-configuration`);
    const { accounts } = await control.call('GET', '/accounts');
    console.log(`dev run: the service stand-in is up (data ${dataFile}, log ${join(dirname(dataFile), 'dev-run.log')})`);
    console.log(`dev run: test accounts ${accounts.map((/** @type {{ login: string }} */ a) => a.login).join(', ')}; password ${password}`);
    return await runProgram(resolve(values.binary), values.browser === 'scripted', { login: accounts[0].login, password }, certificates.caCert, runDir, hosts.origin(hosts.api), busAddress);
  } finally {
    await devservice?.stop();
    await keyring?.stop();
    rmSync(runDir, { recursive: true, force: true });
  }
}

/**
 * @param {string} binary
 * @param {boolean} scripted
 * @param {{ login: string, password: string }} account
 * @param {string} caCert
 * @param {string} runDir
 * @param {string} apiOrigin
 * @param {string} busAddress
 * @returns {Promise<number>}
 */
function runProgram(binary, scripted, account, caCert, runDir, apiOrigin, busAddress) {
  const browser = scripted
    ? {
        PATH: `${join(HERE, 'bin')}:${process.env.PATH}`,
        SCRIPTED_BROWSER_LOG: join(runDir, 'browser.jsonl'),
        SCRIPTED_BROWSER_FOLLOW: apiOrigin,
        SCRIPTED_BROWSER_FILL: JSON.stringify(account),
        NODE_EXTRA_CA_CERTS: caCert,
      }
    : {};
  const program = spawn(binary, [], { stdio: 'inherit', env: { ...process.env, ...browser, DBUS_SESSION_BUS_ADDRESS: busAddress } });
  return new Promise((done) => {
    program.on('exit', (code, signal) => done(code ?? (signal ? 1 : 0)));
    program.on('error', (error) => {
      console.error(`dev run: ${binary} could not be started: ${error.message}`);
      done(1);
    });
    for (const signal of /** @type {const} */ (['SIGINT', 'SIGTERM'])) process.on(signal, () => program.kill(signal));
  });
}

const status = await (insideNamespace() ? inside() : outside()).catch((error) => {
  console.error(`dev run: ${error instanceof Error ? error.message : String(error)}`);
  return 1;
});
process.exit(status);
