// @ts-check
// The run's private world: its own mount, network and process namespaces. Host names, trusted certificates and
// /tmp change only inside; when the runner (process 1 there) ends, everything it started ends with it.
import { spawn } from 'node:child_process';
import { closeSync, copyFileSync, mkdirSync, openSync, readFileSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { createInterface } from 'node:readline';
import { HarnessError, run, runChecked } from './processes.mjs';

const INSIDE_MARK = 'VELKORA_E2E_IN_NAMESPACE';
const NAMESPACE_FLAGS = ['--mount', '--net', '--pid', '--fork', '--mount-proc', '--kill-child'];
const SYSTEM_BUNDLE = '/etc/ssl/certs/ca-certificates.crt';

/**
 * The unshare arguments that work here, or why none do.
 * @returns {Promise<{ flags: string[] } | { unavailable: string }>}
 */
export async function namespaceFlags() {
  if (process.getuid?.() === 0) return { flags: NAMESPACE_FLAGS };
  const flags = ['--map-root-user', ...NAMESPACE_FLAGS];
  const probe = await run('unshare', [...flags, 'true'], { timeoutMs: 10_000 }).catch((error) => ({
    code: -1,
    stderr: String(error.message),
  }));
  if (probe.code === 0) return { flags };
  return { unavailable: `not root and unprivileged namespaces are not available (unshare: ${probe.stderr.trim()})` };
}

/**
 * Starts this script again inside a namespace of its own, with the same arguments and `extraArgs`, and answers its
 * exit code. Its output goes to ours, or line by line to `onLine` when given (several runs side by side).
 * @param {string[]} flags from namespaceFlags
 * @param {string} script the running script's path
 * @param {string} label how the script's messages start
 * @param {{ extraArgs?: string[], onLine?: (line: string) => void }} [options]
 * @returns {Promise<number>}
 */
export function runInNamespace(flags, script, label, options = {}) {
  const { extraArgs = [], onLine } = options;
  const child = spawn('unshare', [...flags, process.execPath, script, ...process.argv.slice(2), ...extraArgs], {
    stdio: onLine === undefined ? 'inherit' : ['ignore', 'pipe', 'pipe'],
    env: { ...process.env, [INSIDE_MARK]: '1' },
  });
  if (onLine !== undefined) {
    for (const stream of [child.stdout, child.stderr]) createInterface({ input: /** @type {import('node:stream').Readable} */ (stream) }).on('line', onLine);
  }
  return new Promise((done) => {
    child.on('close', (code, signal) => done(code ?? (signal ? 1 : 0)));
    child.on('error', (error) => {
      console.error(`${label}: unshare could not be started: ${error.message}`);
      done(1);
    });
  });
}

/**
 * Whether this process is the one runInNamespace started. The mark goes, so that what the run starts does not
 * inherit it.
 */
export function insideNamespace() {
  if (process.env[INSIDE_MARK] !== '1') return false;
  delete process.env[INSIDE_MARK];
  return true;
}

/**
 * Brings up loopback. 127.0.0.2 is there because GLib's IPv4-only lookups fail when 127.0.0.1 is the only IPv4
 * address (glibc AI_ADDRCONFIG), which breaks name resolution in WebKit.
 */
export async function bringUpLoopback() {
  await runChecked('ip', ['link', 'set', 'lo', 'up']);
  await runChecked('ip', ['addr', 'add', '127.0.0.2/8', 'dev', 'lo']);
}

/**
 * Mounts a fresh tmpfs on /tmp (the program's single-instance socket lives there), and binds back the given
 * directories that lived under the old /tmp, at the same paths, reached through a descriptor kept open across
 * the mount.
 * @param {string[]} keep absolute directory paths the run needs
 */
export async function privateTmp(keep) {
  const underTmp = keep.filter((p) => p.startsWith('/tmp/'));
  const outermost = underTmp.filter((p) => !underTmp.some((q) => q !== p && p.startsWith(`${q}/`)));
  const oldTmp = openSync('/tmp', 'r');
  try {
    await runChecked('mount', ['-t', 'tmpfs', '-o', 'mode=1777', 'tmpfs', '/tmp']);
    for (const path of outermost) {
      mkdirSync(path, { recursive: true });
      // Without --no-canonicalize mount would resolve the descriptor's path to the new, empty /tmp.
      await runChecked('mount', ['--no-canonicalize', '--bind', `/proc/self/fd/3/${relative('/tmp', path)}`, path], {
        stdio: ['ignore', 'pipe', 'pipe', oldTmp],
      });
    }
  } finally {
    closeSync(oldTmp);
  }
}

/**
 * Points every product host at loopback through a bind-mounted copy of /etc/hosts.
 * @param {string} dir
 * @param {string[]} hosts
 */
export async function mapHosts(dir, hosts) {
  const file = join(dir, 'hosts');
  writeFileSync(file, `${readFileSync('/etc/hosts', 'utf8').trimEnd()}\n127.0.0.1 ${hosts.join(' ')}\n`);
  await runChecked('mount', ['--bind', file, '/etc/hosts']);
}

/**
 * Adds the run's CA to a bind-mounted copy of the system bundle, the file that libcurl and GnuTLS (WebKit) read.
 * @param {string} dir
 * @param {string} caCert
 */
export async function trustCertificate(dir, caCert) {
  const bundle = join(dir, 'ca-certificates.crt');
  copyFileSync(SYSTEM_BUNDLE, bundle);
  writeFileSync(bundle, `${readFileSync(bundle, 'utf8').trimEnd()}\n${readFileSync(caCert, 'utf8')}`);
  await runChecked('mount', ['--bind', bundle, SYSTEM_BUNDLE]);
}

/**
 * Checks the namespace as the program will see it: the API host resolves to the stand-in and libcurl trusts it.
 * @param {string} url
 */
export async function checkTrustedHttps(url) {
  const env = { PATH: process.env.PATH ?? '/usr/bin:/bin' };
  const result = await run('curl', ['-sS', '--max-time', '5', '-o', '/dev/null', '-w', '%{http_code}', url], { env });
  if (result.code !== 0 || result.stdout !== '200') {
    throw new HarnessError(`HTTPS to ${url} inside the namespace failed (${result.stdout}): ${result.stderr.trim()}`);
  }
}
