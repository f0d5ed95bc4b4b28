// `xdg-open URL` for test runs: records the URL, and for a followed origin visits it with the scripted browser in
// the background, as a real browser would, so the opener returns at once.
//   SCRIPTED_BROWSER_LOG     file that gets one JSON line per opened URL and one per finished visit (required)
//   SCRIPTED_BROWSER_FOLLOW  comma-separated origins whose URLs are visited; other URLs are only recorded
//   SCRIPTED_BROWSER_FILL    JSON object of form field values, e.g. {"login": "...", "password": "..."}
//   SCRIPTED_BROWSER_STALL   "1": after recording, never exit, as a browser run in the foreground does
import { spawn } from 'node:child_process';
import { appendFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { ScriptedBrowser } from './scripted-browser.ts';

const VISIT_FLAG = '--visit';
const VISIT_TIMEOUT_MS = 60_000;

function record(log: string, entry: object): void {
  appendFileSync(log, `${JSON.stringify({ time: Date.now(), ...entry })}\n`);
}

function followed(url: string): boolean {
  const origins = (process.env.SCRIPTED_BROWSER_FOLLOW ?? '').split(',').filter(Boolean);
  try {
    return origins.includes(new URL(url).origin);
  } catch {
    return false;
  }
}

async function visit(log: string, url: string): Promise<void> {
  const fill = JSON.parse(process.env.SCRIPTED_BROWSER_FILL ?? '{}') as Record<string, string>;
  const timer = setTimeout(() => {
    record(log, { event: 'visited', url, error: `visit took longer than ${VISIT_TIMEOUT_MS} ms` });
    process.exit(1);
  }, VISIT_TIMEOUT_MS);
  const outcome = await new ScriptedBrowser({ fill }).open(url);
  clearTimeout(timer);
  record(log, { event: 'visited', url, ...outcome });
}

function main(args: string[]): number {
  const log = process.env.SCRIPTED_BROWSER_LOG;
  if (log === undefined || log === '') {
    console.error('xdg-open: SCRIPTED_BROWSER_LOG is not set');
    return 4;
  }
  if (args[0] === VISIT_FLAG && args[1] !== undefined) {
    visit(log, args[1]).catch((error: unknown) => record(log, { event: 'visited', url: args[1], error: String(error) }));
    return 0;
  }
  if (args.length !== 1) {
    console.error('usage: xdg-open { file | URL }');
    return 1;
  }
  const [url] = args as [string];
  const follow = followed(url);
  record(log, { event: 'opened', url, followed: follow });
  if (follow) {
    spawn(process.execPath, [...process.execArgv, fileURLToPath(import.meta.url), VISIT_FLAG, url], {
      detached: true,
      stdio: 'ignore',
    }).unref();
  }
  if (process.env.SCRIPTED_BROWSER_STALL === '1') setInterval(() => {}, 60_000);
  return 0;
}

const status = main(process.argv.slice(2));
if (status !== 0) process.exitCode = status;
