// @ts-check
// A board's card dialog as a person sees it: over the board's foot, and nothing of the board drawn through it
// (a click in the board shows its overlay scroll bar for a while; the dialog must hide it).
import assert from 'node:assert/strict';
import { painted } from './page.mjs';

/**
 * @param {import('./harness.mjs').Harness} h
 * @param {import('./webdriver.mjs').WebDriverSession} session
 * @param {import('./person.mjs').Person} person
 * @param {string} board the board's selector
 */
export async function assertDialogHidesBoard(h, session, person, board) {
  const under = await person.probe(board);
  const dialog = await person.probe('[data-testid="Board.Editor"]');
  assert.ok(under.y + under.height > dialog.y && under.y + under.height < dialog.y + dialog.height, `the dialog does not cover the board's foot: ${JSON.stringify({ board: under, dialog })}`);
  await painted(session);
  await h.saveScreenshot(session, 'board card dialog over the board');
  assert.equal(await person.seenThrough(board, '[data-testid="Board.Editor"]'), 0, 'the board shows through its card dialog');
}
