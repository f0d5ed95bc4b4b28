// @ts-check
// A private D-Bus session with gnome-keyring's Secret Service, its login collection unlocked with a run password.
import { randomBytes } from 'node:crypto';
import { join } from 'node:path';
import { HarnessError, runChecked, Service } from './processes.mjs';

/**
 * The login keyring lives in `home`; `password` unlocks the one an earlier start made there (a new run password
 * when none is given, for a keyring that lasts one run).
 * @param {{ logDir: string, home: string, runtimeDir: string, password?: string }} options
 * @returns {Promise<{ service: Service, busAddress: string }>}
 */
export async function startKeyring(options) {
  const service = Service.start('dbus-daemon', 'dbus-daemon', ['--session', '--nofork', '--nopidfile', '--print-address=3'], {
    env: { PATH: process.env.PATH, HOME: options.home, XDG_RUNTIME_DIR: options.runtimeDir },
    logPath: join(options.logDir, 'dbus.log'),
    extraFds: ['pipe'],
  });
  const busAddress = await service.firstLine(3, 10_000);

  const env = {
    PATH: process.env.PATH,
    HOME: options.home,
    XDG_RUNTIME_DIR: options.runtimeDir,
    DBUS_SESSION_BUS_ADDRESS: busAddress,
  };
  // An empty password would make the daemon ask through a GUI prompter; any other creates the login keyring.
  await runChecked('gnome-keyring-daemon', ['--unlock', '--components=secrets'], {
    env,
    input: options.password ?? randomBytes(12).toString('base64url'),
    timeoutMs: 10_000,
  });
  await checkSecretService(env);
  return { service, busAddress };
}

/** @param {NodeJS.ProcessEnv} env */
async function checkSecretService(env) {
  const attributes = ['service', 'velkora-e2e', 'account', 'probe'];
  try {
    await runChecked('secret-tool', ['store', '--label', 'e2e probe', ...attributes], { env, input: 'probe', timeoutMs: 10_000 });
    const { stdout } = await runChecked('secret-tool', ['lookup', ...attributes], { env, timeoutMs: 10_000 });
    if (stdout !== 'probe') throw new HarnessError(`the Secret Service gave back ${JSON.stringify(stdout)}`);
    await runChecked('secret-tool', ['clear', ...attributes], { env, timeoutMs: 10_000 });
  } catch (error) {
    throw new HarnessError(`the Secret Service of the private session does not work: ${/** @type {Error} */ (error).message}`);
  }
}
