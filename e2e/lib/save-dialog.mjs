// @ts-check
// Answers the program's native save dialog as a person would: focus it, type the path, press Return.
import { xdotool } from './person.mjs';
import { sleep, waitFor } from './processes.mjs';

/**
 * Waits for a window that was not on the display before (the save dialog) and saves to `path` through it.
 * @param {import('./harness.mjs').Harness} h
 * @param {Set<string>} before the ids of the windows shown before the dialog was asked for
 * @param {string} path
 */
export async function saveThroughDialog(h, before, path) {
  const dialog = await waitFor('the save dialog', async () => (await h.visibleWindows()).find((w) => !before.has(w.id)), { timeoutMs: 30_000 });
  await xdotool(h, 'windowfocus', '--sync', dialog.id);
  // The file chooser takes keys only once its name field has the focus.
  await sleep(300);
  await xdotool(h, 'key', 'ctrl+a');
  await xdotool(h, 'type', '--delay', '5', path);
  await xdotool(h, 'key', 'Return');
}
