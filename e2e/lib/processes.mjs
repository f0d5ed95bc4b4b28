// @ts-check
// Child processes of a run: every wait is bounded, every service is stopped by its own process group.
import { spawn } from 'node:child_process';
import { closeSync, openSync, readFileSync, readdirSync } from 'node:fs';

/** A failure of the harness itself (a piece that did not start), reported with a clear message. */
export class HarnessError extends Error {}

export const sleep = (/** @type {number} */ ms) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * Runs a command to completion.
 * @param {string} command
 * @param {string[]} args
 * @param {{ env?: NodeJS.ProcessEnv, input?: string, timeoutMs?: number, stdio?: any[] }} [options]
 * @returns {Promise<{ code: number | null, stdout: string, stderr: string }>}
 */
export function run(command, args, options = {}) {
  const timeoutMs = options.timeoutMs ?? 15_000;
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, {
      env: options.env ?? process.env,
      stdio: options.stdio ?? [options.input === undefined ? 'ignore' : 'pipe', 'pipe', 'pipe'],
    });
    let stdout = '';
    let stderr = '';
    child.stdout?.on('data', (d) => (stdout += d));
    child.stderr?.on('data', (d) => (stderr += d));
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new HarnessError(`${command} ${args.join(' ')} did not finish within ${timeoutMs} ms`));
    }, timeoutMs);
    child.on('error', (error) => {
      clearTimeout(timer);
      reject(new HarnessError(`${command} could not be started: ${error.message}`));
    });
    child.on('close', (code) => {
      clearTimeout(timer);
      resolve({ code, stdout, stderr });
    });
    // A child may exit without reading its input; that is its answer, not a harness failure.
    child.stdin?.on('error', () => {});
    child.stdin?.end(options.input);
  });
}

/**
 * Runs a command that must succeed; its output on failure goes into the error.
 * @param {string} command
 * @param {string[]} args
 * @param {Parameters<typeof run>[2]} [options]
 */
export async function runChecked(command, args, options) {
  const result = await run(command, args, options);
  if (result.code !== 0) {
    throw new HarnessError(`${command} ${args.join(' ')} failed (${result.code}): ${(result.stderr || result.stdout).trim()}`);
  }
  return result;
}

/** A long-running child with its output in a log file. */
export class Service {
  /**
   * @param {string} name
   * @param {import('node:child_process').ChildProcess} child
   * @param {string} logPath
   */
  constructor(name, child, logPath) {
    this.name = name;
    this.child = child;
    this.logPath = logPath;
    /** @type {{ code: number | null, signal: NodeJS.Signals | null } | undefined} */
    this.exit = undefined;
    /** @type {string | undefined} */
    this.startError = undefined;
    this.exited = new Promise((resolve) => {
      child.on('exit', (code, signal) => {
        this.exit = { code, signal };
        resolve(this.exit);
      });
      child.on('error', (error) => {
        this.startError = error.message;
        this.exit = { code: null, signal: null };
        resolve(this.exit);
      });
    });
  }

  /**
   * @param {string} name
   * @param {string} command
   * @param {string[]} args
   * @param {{ env: NodeJS.ProcessEnv, logPath: string, extraFds?: ('pipe' | 'ignore')[], user?: { uid: number, gid: number } }} options
   */
  static start(name, command, args, options) {
    const log = openSync(options.logPath, 'a');
    try {
      // Its own process group, so that stopping it also stops what it started (a driver's browser, tsx's node).
      const child = spawn(command, args, {
        env: options.env,
        detached: true,
        stdio: ['ignore', log, log, ...(options.extraFds ?? [])],
        ...options.user,
      });
      return new Service(name, child, options.logPath);
    } finally {
      closeSync(log);
    }
  }

  get running() {
    return this.exit === undefined && this.startError === undefined;
  }

  /** The end of the log, for failure messages. */
  tail(lines = 25) {
    try {
      return readFileSync(this.logPath, 'utf8').trimEnd().split('\n').slice(-lines).join('\n');
    } catch {
      return '';
    }
  }

  describeExit() {
    if (this.startError !== undefined) return `${this.name} could not be started: ${this.startError}`;
    const how = this.exit?.signal ? `signal ${this.exit.signal}` : `status ${this.exit?.code}`;
    return `${this.name} exited (${how}); its log ${this.logPath} ends with:\n${this.tail()}`;
  }

  /**
   * The first line the service writes on one of its extra descriptors (a readiness report such as Xvfb's
   * -displayfd or dbus-daemon's --print-address).
   * @param {number} fd
   * @param {number} timeoutMs
   * @returns {Promise<string>}
   */
  firstLine(fd, timeoutMs) {
    const pipe = /** @type {import('node:stream').Readable} */ (this.child.stdio[fd]);
    return new Promise((resolve, reject) => {
      let text = '';
      const finish = (/** @type {() => void} */ settle) => {
        clearTimeout(timer);
        pipe.destroy();
        settle();
      };
      const timer = setTimeout(
        () => finish(() => reject(new HarnessError(`${this.name} did not report ready within ${timeoutMs} ms:\n${this.tail()}`))),
        timeoutMs,
      );
      pipe.on('data', (chunk) => {
        text += chunk;
        const end = text.indexOf('\n');
        if (end >= 0) finish(() => resolve(text.slice(0, end).trim()));
      });
      this.exited.then(() => finish(() => reject(new HarnessError(this.describeExit()))));
    });
  }

  /**
   * SIGTERM to the group, SIGKILL after `graceMs`; answers once no process of the group is left (a driver's
   * program must be gone before the next one starts, or it would take the next launch as a second instance).
   */
  async stop(graceMs = 3000) {
    if (this.child.pid === undefined || !groupAlive(this.child.pid)) return;
    const group = -this.child.pid;
    signalGroup(group, 'SIGTERM');
    const deadline = Date.now() + graceMs;
    while (groupAlive(this.child.pid) && Date.now() < deadline) await sleep(50);
    if (groupAlive(this.child.pid)) {
      signalGroup(group, 'SIGKILL');
      const killDeadline = Date.now() + 2000;
      while (groupAlive(this.child.pid) && Date.now() < killDeadline) await sleep(50);
    }
  }
}

/**
 * Whether a process of the group still runs. A member that has ended but was never reaped counts as gone: in the
 * run's namespace the harness is the first process, which inherits the programs' orphaned helpers and does not
 * reap them, so their remains would otherwise keep every group "alive" until its kill deadline.
 * @param {number} pid the group leader's pid, which is the group's id
 */
function groupAlive(pid) {
  try {
    process.kill(-pid, 0);
  } catch {
    return false;
  }
  return groupMembers(pid).some((state) => state !== 'Z' && state !== 'X');
}

/**
 * The states (R, S, Z, ...) of the group's processes, from /proc/<pid>/stat: after the command's closing
 * parenthesis come the state, the parent and the group.
 * @param {number} group
 * @returns {string[]}
 */
function groupMembers(group) {
  /** @type {string[]} */
  const states = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue; // ended meanwhile
    }
    const [state, , pgrp] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (Number(pgrp) === group && state !== undefined) states.push(state);
  }
  return states;
}

/** @param {number} group @param {NodeJS.Signals} signal */
function signalGroup(group, signal) {
  try {
    process.kill(group, signal);
  } catch {
    // the group ended meanwhile
  }
}

/**
 * Polls `probe` until it answers something other than undefined; fails when `timeoutMs` passes or `service` exits.
 * @template T
 * @param {string} what
 * @param {() => Promise<T | undefined>} probe
 * @param {{ timeoutMs: number, intervalMs?: number, service?: Service }} options
 * @returns {Promise<T>}
 */
export async function waitFor(what, probe, options) {
  const deadline = Date.now() + options.timeoutMs;
  let lastError = '';
  for (;;) {
    if (options.service && !options.service.running) {
      throw new HarnessError(`${what}: ${options.service.describeExit()}`);
    }
    try {
      const value = await probe();
      if (value !== undefined) return value;
    } catch (error) {
      lastError = error instanceof Error ? error.message : String(error);
    }
    if (Date.now() >= deadline) {
      const tail = options.service ? `\n${options.service.name} log ends with:\n${options.service.tail()}` : '';
      throw new HarnessError(`${what}: not ready within ${options.timeoutMs} ms${lastError ? ` (${lastError})` : ''}${tail}`);
    }
    await sleep(options.intervalMs ?? 100);
  }
}
