// @ts-check
// The program as a person gets it: installed from its Debian package into a fresh root, updated by its own
// update button to the next release that the maker's download host (the stand-in) offers, put back when the
// release's program cannot start, updated through the administrator prompt by a person who does not own the
// system's folder, and still removable by the package manager. The two releases are this build linked again with a key of this run and two build
// numbers (packaging/CMakeLists.txt, release variant), packed by the same script as ./dev package.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { chmodSync, chownSync, copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, readlinkSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { invoke, testId } from '../lib/controls.mjs';
import { pageIsLive, painted } from '../lib/page.mjs';
import { Person, xdotool } from '../lib/person.mjs';
import { startPolicyKit } from '../lib/policykit.mjs';
import { runChecked, waitFor } from '../lib/processes.mjs';
import { releaseSettings } from '../lib/release.mjs';
import { test } from '../lib/runner.mjs';
import { SIDEBAR_SIGNED_IN, signInFromSidebar } from '../lib/sign-in.mjs';
import { WebDriverSession } from '../lib/webdriver.mjs';

const PACKAGING = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'packaging');
const UPDATE = testId('AppLayout.Update');
/** The status that the stand-in program of a broken release ends with. */
const BROKEN_STATUS = 3;

/** @param {string} file */
const digest = (file) => createHash('sha256').update(readFileSync(file)).digest('hex');

/**
 * This build linked again as `version`, trusting the key at `publicKey`; answers the program's path.
 * @param {string} build
 * @param {string} version
 * @param {string} publicKey
 */
async function linkRelease(build, version, publicKey) {
  const variant = join(build, 'release-variant');
  mkdirSync(variant, { recursive: true });
  writeFileSync(
    join(variant, 'identity.hpp'),
    `#define VELKORA_RELEASE_VERSION ${JSON.stringify(version)}\n` +
      `#define VELKORA_UPDATE_PUBLIC_KEY ${JSON.stringify(readFileSync(publicKey).toString('base64'))}\n`,
  );
  // The build folder's lock: `./dev test` may still be building the test programs there.
  await runChecked('flock', [join(build, '.build.lock'), 'cmake', '--build', build, '--target', 'velkora-desktop-variant'], { timeoutMs: 600_000 });
  return join(variant, 'velkora-desktop');
}

/**
 * The release files of `executable` as `version`, signed with `secretKey`.
 * @param {{ build: string, out: string, executable: string, version: string, secretKey: string }} o
 */
async function makeRelease(o) {
  const { stdout } = await runChecked(join(PACKAGING, 'make-release'), [
    '--build', o.build, '--out', o.out, '--secret-key', o.secretKey, '--executable', o.executable, '--version', o.version,
  ], { timeoutMs: 300_000 });
  const [deb, archive] = stdout.trim().split('\n');
  return { deb, archive, manifest: JSON.parse(readFileSync(join(o.out, 'host', 'desktop', 'updater.json'), 'utf8')) };
}

/**
 * `archive` under its own name in `folder`, signed with `secretKey`, and `manifest` offering it with that signature.
 * @param {string} archive @param {any} manifest @param {string} folder @param {string} secretKey @param {string} comment
 */
async function signedOffer(archive, manifest, folder, secretKey, comment) {
  const signed = join(folder, basename(archive));
  if (signed !== archive) copyFileSync(archive, signed);
  await runChecked('minisign', ['-S', '-s', secretKey, '-m', signed, '-t', comment]);
  const offered = structuredClone(manifest);
  for (const platform of Object.values(offered.platforms)) {
    platform.url = platform.url.replace(/[^/]+$/, basename(signed));
    platform.signature = readFileSync(`${signed}.minisig`).toString('base64');
  }
  return { archive: signed, manifest: offered };
}

/**
 * The files of `release` signed by someone other than the maker: the same package a stranger offers.
 * @param {{ archive: string, manifest: any }} release
 * @param {string} work
 * @param {string} version
 * @param {string} secretKey
 */
function foreignRelease(release, work, version, secretKey) {
  const folder = join(work, 'foreign');
  mkdirSync(folder, { recursive: true });
  return signedOffer(release.archive, release.manifest, folder, secretKey, `velkora ${version} foreign`);
}

/**
 * A release signed by the maker whose program cannot start: `release`'s folder with the program replaced by one
 * that ends at once.
 * @param {{ archive: string, manifest: any }} release
 * @param {string} work
 * @param {string} version
 * @param {string} secretKey
 */
async function brokenRelease(release, work, version, secretKey) {
  const folder = join(work, 'broken');
  mkdirSync(folder, { recursive: true });
  await runChecked('tar', ['-xzf', release.archive, '-C', folder], { timeoutMs: 60_000 });
  const [app] = readdirSync(folder);
  writeFileSync(join(folder, app, 'velkora-desktop'), `#!/bin/sh\nexit ${BROKEN_STATUS}\n`);
  chmodSync(join(folder, app, 'velkora-desktop'), 0o755);
  const archive = join(work, `broken-${basename(release.archive)}`);
  await runChecked('tar', ['-czf', archive, '-C', folder, app], { timeoutMs: 60_000 });
  return signedOffer(archive, release.manifest, work, secretKey, `velkora ${version} broken`);
}

/**
 * Waits until the process `pid` has ended: a start while it still runs would hand its launch over to it.
 * @param {number} pid
 */
const ended = (pid) =>
  waitFor(`process ${pid} to end`, async () => {
    // The namespace's first process reaps no orphans, so an ended one may stay a zombie.
    const stat = existsSync(`/proc/${pid}/stat`) ? readFileSync(`/proc/${pid}/stat`, 'utf8') : '';
    return !stat || / Z /.test(stat.slice(stat.lastIndexOf(')'))) || undefined;
  }, { timeoutMs: 60_000 });

/**
 * What lies beside the application folder of `program` under a name that contains its name (what an update keeps).
 * @param {string} program
 */
const besideTheApp = (program) =>
  existsSync(dirname(dirname(program))) ? readdirSync(dirname(dirname(program))).filter((name) => name.includes(basename(dirname(program)))) : [];

/**
 * A fresh root with its own package database; answers dpkg working in it.
 * @param {string} root
 */
function freshRoot(root) {
  const admin = join(root, 'var', 'lib', 'dpkg');
  mkdirSync(join(admin, 'info'), { recursive: true });
  mkdirSync(join(admin, 'updates'), { recursive: true });
  writeFileSync(join(admin, 'status'), '');
  return (/** @type {string[]} */ ...args) =>
    runChecked('dpkg', [`--instdir=${root}`, `--admindir=${admin}`, '--log=/dev/null', '--force-not-root', '--force-depends', '--force-script-chrootless', ...args], { timeoutMs: 120_000 });
}

/** The processes of this namespace that run `executable`. */
function processesOf(executable) {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .filter((pid) => {
      try {
        return readlinkSync(`/proc/${pid}/exe`) === executable;
      } catch {
        return false;
      }
    })
    .map(Number);
}

/**
 * The process that runs `program` once the one `old` (driven by `session`) has restarted it.
 * @param {string} program
 * @param {number} old
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 */
const startedAgain = (program, old, session) =>
  waitFor(
    'the program started again',
    async () => {
      const pids = processesOf(program);
      return pids.length === 1 && pids[0] !== old ? pids[0] : undefined;
    },
    { timeoutMs: 90_000 },
  ).catch(async (error) => {
    const shown = await session.execute(`return document.querySelector(${JSON.stringify(UPDATE)})?.textContent`).catch(String);
    throw new Error(`${error.message}; the update button shows ${JSON.stringify(shown)}`);
  });

test('the installed program updates itself from its button and restarts signed in; a foreign package is refused, a release that cannot start is put back, the system folder is updated through pkexec', async (h) => {
  const build = dirname(h.options.binary);
  const settings = releaseSettings(h.options.binary);
  const current = settings.VELKORA_VERSION;
  const [triple, buildNumber = '0'] = current.split('+');
  const next = `${triple}+${Number(buildNumber) + 1}`;
  const work = join(h.testDir, 'releases');
  mkdirSync(work, { recursive: true });
  const key = (name) => ({ publicKey: join(work, `${name}.pub`), secretKey: join(work, `${name}.sec`) });
  for (const name of ['maker', 'stranger']) {
    await runChecked('minisign', ['-G', '-W', '-p', key(name).publicKey, '-s', key(name).secretKey]);
  }
  const started = Date.now();
  const maker = key('maker');
  const release = async (executable, version, secretKey, name) =>
    makeRelease({ build, out: join(work, name), executable, version, secretKey });
  const installed = await release(await linkRelease(build, current, maker.publicKey), current, maker.secretKey, 'installed');
  const nextProgram = await linkRelease(build, next, maker.publicKey);
  const update = await release(nextProgram, next, maker.secretKey, 'update');
  const foreign = await foreignRelease(update, work, next, key('stranger').secretKey);
  const broken = await brokenRelease(update, work, next, maker.secretKey);
  console.log(`[e2e] two releases linked and packed, one signed by a stranger, in ${Math.round((Date.now() - started) / 1000)} s`);

  const root = join(h.testDir, 'root');
  const dpkg = freshRoot(root);
  await dpkg('-i', installed.deb);
  const program = join(root, 'usr', settings.VELKORA_APP_FOLDER, 'velkora-desktop');
  const entry = readFileSync(join(root, 'usr', 'share', 'applications', `${settings.VELKORA_IDENTIFIER}.desktop`), 'utf8');
  assert.match(entry, new RegExp(`^MimeType=x-scheme-handler/${settings.VELKORA_URL_SCHEME};$`, 'm'));

  const offer = async (release) => {
    const name = release.archive.split('/').at(-1);
    const stored = await fetch(`${h.devservice.origin}/__control/update/packages/${name}`, {
      method: 'PUT',
      body: readFileSync(release.archive),
      signal: AbortSignal.timeout(10_000),
    });
    assert.equal(stored.status, 200, await stored.clone().text());
    await h.devservice.call('PUT', '/update/manifest', release.manifest);
  };
  await offer(foreign);

  const home = h.freshHome();
  const session = await h.launch({ binary: program, home, env: { VELKORA_DEBUG: '1' } });
  await pageIsLive(session);
  const version = async (s) => (await invoke(s, 'plugin:app|version')).value;
  assert.equal(await version(session), current);
  const person = await Person.at(h, session);
  // The offer redraws the sidebar's foot, where "Sign In" is: a press there while it is redrawn is no click.
  await session.waitForScript('the update offered', `return document.querySelector(${JSON.stringify(UPDATE)})?.textContent === 'Update'`, 30_000);
  await signInFromSidebar(session, person);
  const before = digest(program);
  const [first] = processesOf(program);
  assert.ok(first, 'the installed program runs');

  await person.click(UPDATE);
  await session.waitForScript('the refused package', `return document.querySelector(${JSON.stringify(UPDATE)})?.textContent === 'Retry update'`, 60_000);
  assert.equal(await version(session), current);
  assert.equal(digest(program), before);
  assert.deepEqual(processesOf(program), [first]);
  await session.waitForScript('the refused update leaves the person signed in', SIDEBAR_SIGNED_IN, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'foreign package refused');

  // A genuine release whose program cannot start: the running one says so, puts itself back in the installation
  // and goes on.
  await session.close();
  await ended(first);
  await offer(broken);
  const failing = await h.launch({ binary: program, home, env: { VELKORA_DEBUG: '1' } });
  await pageIsLive(failing);
  const [running] = processesOf(program);
  const person1 = await Person.at(h, failing);
  await failing.waitForScript('the update offered', `return document.querySelector(${JSON.stringify(UPDATE)})?.textContent === 'Update'`, 30_000);
  await person1.click(UPDATE);
  await failing.waitForScript('the failed restart', `return document.querySelector(${JSON.stringify(UPDATE)})?.textContent === 'Retry update'`, 90_000);
  // What the restart answered the page, which shows only "Retry update".
  assert.match(
    readFileSync(failing.driver.logPath, 'utf8'),
    new RegExp(`^\\[debug\\] restart: The new version could not be started: it ended with status ${BROKEN_STATUS}$`, 'm'),
  );
  // The folder holds the running program's own release again, and nothing of the broken one is left beside it.
  assert.equal(digest(program), before);
  assert.deepEqual(processesOf(program), [running]);
  assert.deepEqual(besideTheApp(program), [basename(dirname(program))]);
  assert.equal(await version(failing), current);
  await failing.waitForScript('the failed restart leaves the person signed in', SIDEBAR_SIGNED_IN, 30_000);
  await painted(failing);
  await h.saveScreenshot(failing, 'new version could not be started');
  await failing.close();
  await ended(running);

  // The genuine release, found by the next start's check (a retry installs what the first check found).
  await offer(update);
  // The program started again is the previous version.
  const updating = await h.launch({ binary: program, home, env: { VELKORA_DEBUG: '1' } });
  assert.equal(await version(updating), current);
  const [second] = processesOf(program);
  const person2 = await Person.at(h, updating);
  await updating.waitForScript('the update offered', `return document.querySelector(${JSON.stringify(UPDATE)})?.textContent === 'Update'`, 30_000);
  const since = await h.devservice.lastRequest();
  await person2.click(UPDATE);
  const restarted = await startedAgain(program, second, updating);
  // The program that installed the update hands over to the new one and ends; a next start would otherwise hand
  // its launch to it.
  await ended(second);
  // The release's own program.
  const unpacked = join(work, 'unpacked');
  mkdirSync(unpacked, { recursive: true });
  await runChecked('tar', ['-xzf', update.archive, '-C', unpacked], { timeoutMs: 60_000 });
  const nextDigest = digest(join(unpacked, 'velkora', 'velkora-desktop'));
  try {
    assert.equal(digest(`/proc/${restarted}/exe`), nextDigest);
    assert.equal(digest(program), nextDigest);
    const window = await waitFor(
      "the new program's window",
      async () => (await xdotool(h, 'search', '--onlyvisible', '--pid', String(restarted), '--name', settings.VELKORA_PRODUCT_NAME).catch(() => '')).trim().split('\n')[0] || undefined,
      { timeoutMs: 60_000 },
    );
    const wmClass = (await runChecked('xprop', ['-id', window, 'WM_CLASS'], { env: { PATH: process.env.PATH ?? '', DISPLAY: h.display } })).stdout;
    const startupClass = /^StartupWMClass=(.*)$/m.exec(entry)?.[1];
    assert.ok(wmClass.includes(`"${startupClass}"`), `the window's class ${wmClass} is the entry's ${startupClass}`);
    // Signed in without a new sign-in: its requests carry the person's session.
    await waitFor(
      'a signed request of the new program',
      async () => (await h.devservice.requests({ since })).some((r) => r.subject === h.testAccount.sub && r.status === 200) || undefined,
      { timeoutMs: 60_000 },
    );
  } finally {
    process.kill(restarted, 'SIGTERM');
    await waitFor('the restarted program to end', async () => !processesOf(program).length || undefined, { timeoutMs: 30_000 });
  }
  // Started again as the person starts it, the new version shows them signed in.
  const again = await h.launch({ binary: program, home });
  await pageIsLive(again);
  assert.equal(await version(again), next);
  await again.waitForScript('the person in the sidebar', SIDEBAR_SIGNED_IN, 30_000);
  await painted(again);
  await h.saveScreenshot(again, 'updated program started again');
  await again.close();
  // The package manager still removes the whole installation, also what a later release added that it does not list.
  writeFileSync(join(root, 'usr', settings.VELKORA_APP_FOLDER, 'added-by-a-later-release'), '');
  await dpkg('-r', 'velkora');
  assert.equal(existsSync(join(root, 'usr', settings.VELKORA_APP_FOLDER)), false, 'the application folder is gone');
  assert.deepEqual(besideTheApp(program), [], 'nothing the updates kept beside it is left');

  // Installed as the system's, the folder is root's: a person who is not root updates it through the
  // administrator prompt (pkexec, which a rule lets this person pass), and the package manager still removes
  // what the update leaves.
  const system = mkdtempSync('/tmp/velkora-system-');
  chmodSync(system, 0o755);
  const systemRoot = join(system, 'root');
  const systemDpkg = freshRoot(systemRoot);
  await systemDpkg('-i', installed.deb);
  const systemProgram = join(systemRoot, 'usr', settings.VELKORA_APP_FOLDER, 'velkora-desktop');
  const user = { name: 'e2e-person', uid: 4242, gid: 4242 };
  const own = (/** @type {string} */ folder) => {
    mkdirSync(folder, { recursive: true, mode: 0o700 });
    chownSync(folder, user.uid, user.gid);
    return folder;
  };
  const policy = await startPolicyKit({ dir: join(system, 'policy'), logDir: h.testDir, user: user.name, uid: user.uid });
  try {
    const personHome = own(join(system, 'home'));
    const env = h.programEnvironment(personHome, {
      XDG_RUNTIME_DIR: own(join(system, 'runtime')),
      // Not root's session bus, which another user may not use.
      DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(system, 'runtime', 'no-bus')}`,
      VELKORA_DEBUG: '1',
    });
    const theirs = await WebDriverSession.launch({ binary: systemProgram, env, logPath: join(h.testDir, 'program-system.log'), user: { uid: user.uid, gid: user.gid } });
    try {
      await pageIsLive(theirs);
      assert.equal(await version(theirs), current);
      const [old] = processesOf(systemProgram);
      const person3 = await Person.at(h, theirs);
      await theirs.waitForScript('the update offered', `return document.querySelector(${JSON.stringify(UPDATE)})?.textContent === 'Update'`, 30_000);
      await person3.click(UPDATE);
      const renewed = await startedAgain(systemProgram, old, theirs);
      await ended(old);
      try {
        assert.equal(digest(`/proc/${renewed}/exe`), nextDigest);
        assert.match(readFileSync(`/proc/${renewed}/status`, 'utf8'), new RegExp(`^Uid:\\s+${user.uid}\\s`, 'm'));
        // Replaced by root: the folder and its program are still root's.
        assert.equal(statSync(dirname(systemProgram)).uid, 0);
        assert.equal(statSync(systemProgram).uid, 0);
      } finally {
        process.kill(renewed, 'SIGTERM');
        await waitFor('the renewed program to end', async () => !processesOf(systemProgram).length || undefined, { timeoutMs: 30_000 });
      }
    } finally {
      await theirs.close();
    }
  } finally {
    await policy.stop();
  }
  await systemDpkg('-r', 'velkora');
  assert.equal(existsSync(dirname(systemProgram)), false, 'the system-wide folder is gone');
  assert.deepEqual(besideTheApp(systemProgram), []);
}, { timeoutMs: 900_000, late: true });
