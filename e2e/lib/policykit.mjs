// @ts-check
// The system's administrator prompt inside the run's namespace: a system bus, polkitd, and a rule that lets one
// user, added to a copy of the user database, run commands as root through pkexec without being asked. Nothing
// of it reaches the host: the bus lives on a tmpfs over /run/dbus and the files are bind-mounted copies.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Service, run, runChecked, waitFor } from './processes.mjs';

const ENV = { PATH: process.env.PATH ?? '/usr/sbin:/usr/bin:/sbin:/bin' };

/**
 * @param {{ dir: string, logDir: string, user: string, uid: number }} options
 * @returns {Promise<{ stop(): Promise<void> }>}
 */
export async function startPolicyKit(options) {
  const { dir, user, uid } = options;
  mkdirSync(join(dir, 'rules.d'), { recursive: true });
  writeFileSync(join(dir, 'passwd'), `${readFileSync('/etc/passwd', 'utf8')}${user}:x:${uid}:${uid}:${user}:/nonexistent:/bin/sh\n`);
  writeFileSync(join(dir, 'group'), `${readFileSync('/etc/group', 'utf8')}${user}:x:${uid}:\n`);
  writeFileSync(
    join(dir, 'rules.d', '10-e2e.rules'),
    `polkit.addRule(function (action, subject) {\n` +
      `  if (action.id == "org.freedesktop.policykit.exec" && subject.user == ${JSON.stringify(user)}) return polkit.Result.YES;\n` +
      `});\n`,
  );
  /** @type {string[]} */
  const mounts = [];
  /** @type {Service[]} */
  const services = [];
  const stop = async () => {
    for (const service of services.reverse()) await service.stop();
    for (const target of mounts.reverse()) await run('umount', [target]);
  };
  try {
    for (const [source, target] of [
      [join(dir, 'passwd'), '/etc/passwd'],
      [join(dir, 'group'), '/etc/group'],
      [join(dir, 'rules.d'), '/etc/polkit-1/rules.d'],
    ]) {
      await runChecked('mount', ['--bind', source, target]);
      mounts.push(target);
    }
    await runChecked('mount', ['-t', 'tmpfs', '-o', 'mode=0755', 'tmpfs', '/run/dbus']);
    mounts.push('/run/dbus');
    const bus = Service.start('system bus', 'dbus-daemon', ['--system', '--nofork', '--nopidfile', '--print-address=3'], {
      env: ENV,
      logPath: join(options.logDir, 'system-bus.log'),
      extraFds: ['pipe'],
    });
    services.push(bus);
    await bus.firstLine(3, 10_000);
    const polkitd = Service.start('polkitd', '/usr/lib/polkit-1/polkitd', ['--no-debug'], { env: ENV, logPath: join(options.logDir, 'polkitd.log') });
    services.push(polkitd);
    await waitFor(
      'polkitd on the system bus',
      async () => {
        const { stdout } = await run('dbus-send', [
          '--system', '--print-reply', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus.NameHasOwner', 'string:org.freedesktop.PolicyKit1',
        ], { env: ENV });
        return stdout.includes('boolean true') || undefined;
      },
      { timeoutMs: 15_000, service: polkitd },
    );
  } catch (error) {
    await stop();
    throw error;
  }
  return { stop };
}
