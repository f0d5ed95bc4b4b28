// @ts-check
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { waitFor } from '../lib/processes.mjs';
import { xdotool } from '../lib/person.mjs';
import { saveThroughDialog } from '../lib/save-dialog.mjs';
import { test } from '../lib/runner.mjs';


/** The program's one window, once earlier tests' windows have gone. */
async function mainWindow(h) {
  return waitFor(
    'the main window alone on the display',
    async () => {
      const windows = await h.visibleWindows();
      return windows.length === 1 ? windows[0] : undefined;
    },
    { timeoutMs: 10_000 },
  );
}

async function started(h) {
  h.requireProgram();
  const session = await h.launch();
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  return session;
}

test('the menu bar opens with F10 and View > Reload reloads the page, which stays shown', async (h) => {
  const session = await started(h);
  await session.execute('window.__beforeReload = true;');
  const main = await mainWindow(h);
  await xdotool(h, 'windowfocus', '--sync', main.id);
  // Velkora, File, Edit, View: three steps right, then down into the View menu onto Reload.
  await xdotool(h, 'key', '--delay', '120', 'F10', 'Right', 'Right', 'Right', 'Down', 'Return');
  await session.waitForScript(
    'the reloaded page',
    'return document.readyState === "complete" && window.__beforeReload === undefined',
    15_000,
  );
  assert.ok((await h.visibleWindows()).some((w) => w.id === main.id), 'the window is shown after the reload');
});

test('save_desktop_export asks where to save through the dialog and writes the file with its extension', async (h) => {
  const session = await started(h);
  const before = new Set([(await mainWindow(h)).id]);
  const folder = mkdtempSync(join(tmpdir(), 'export-'));
  const answer = session.executeAsync(
    `const done = arguments[arguments.length - 1];
     window.__VELKORA_INTERNALS__.invoke('save_desktop_export',
       { content: '# Quarterly report', encoding: 'utf8', filename: 'Quarterly report.md' })
       .then((path) => done({ path }), (error) => done({ error }));`,
  );
  await saveThroughDialog(h, before, join(folder, 'Chosen'));
  assert.deepEqual(await answer, { path: join(folder, 'Chosen.md') });
  assert.equal(readFileSync(join(folder, 'Chosen.md'), 'utf8'), '# Quarterly report');
});
