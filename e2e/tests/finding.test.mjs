// @ts-check
// Finding and sharing documents in the real program against the stand-in: templates and their collections, a tag
// with a slash, following someone, commenting, a form's responses with a private file, and a PDF export saved
// through the native dialog.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fieldOf, press, testId as css, typeInto } from '../lib/controls.mjs';
import { painted } from '../lib/page.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { saveThroughDialog } from '../lib/save-dialog.mjs';
import { signedInReader as signedIn } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
// What the stand-in's finding seed holds (devservice/src/store/seed-finding.ts).
const NEWCOMER = { id: 'user_noorhaddad', username: 'noor', name: 'Noor Haddad' };
const GARDEN = { id: 'doc_finding_garden', tag: 'kitchen/garden' };

/** @param {string} id */
const byTestId = (id) => `document.querySelector('[data-testid="${id}"]')`;

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const pageIsLive = (session) =>
  session.waitForScript('the page is live', 'return document.readyState === "complete" && !document.querySelector(".desktop-startup") && location.href', 45_000);

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} path
 */
async function open(session, path) {
  await session.navigate(`${START}${path}`);
  await pageIsLive(session);
}

/** Types into the text field of the control with a test id. @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id @param {string} text */
const type = (session, id, text) => typeInto(session, fieldOf(id), text);

/**
 * Waits until the stand-in has answered this operation (a page left too early would drop it).
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {string} operationName
 */
const answered = (h, operationName) =>
  waitFor(`the answer to ${operationName}`, async () => (await h.devservice.requests({ path: '/graphql' })).find((r) => r.operationName === operationName && r.status !== undefined), { timeoutMs: 30_000 });

/** @param {string} text */
const pageText = (text) => `return document.body.textContent.includes(${JSON.stringify(text)});`;

test('signed out, templates hide empty collections and a tag with a slash lists its documents', async (h) => {
  const session = await h.launch();
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});

  await open(session, 'templates/index.html');
  const collections = await session.waitForScript(
    'the collections',
    `const cards = [...document.querySelectorAll('[data-testid^="TemplatesScreen.Collection:"]')];
     return cards.length > 0 ? cards.map((card) => card.getAttribute('data-testid').slice('TemplatesScreen.Collection:'.length)) : null;`,
    60_000,
  );
  assert.ok(collections.includes('recipe'), JSON.stringify(collections));
  assert.ok(!collections.includes('music'), `a collection without templates is shown: ${JSON.stringify(collections)}`);
  await session.waitForScript('the recipe row', `return !!document.querySelector('[data-testid^="TemplatesScreen.Row:RECIPE.Doc:"]');`, 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'templates 1280x860');

  // The reader's tag link carries the slash to the tag screen.
  await open(session, `doc/desktop-route/index.html?docId=${GARDEN.id}`);
  await session.waitForScript('the garden doc', `return ${byTestId('DocDetailScreen.Title')}?.textContent === 'Balcony Herb Garden';`, 60_000);
  await session.execute(`[...document.querySelectorAll('[data-testid="DocDetailScreen.Tags"] a')].find((a) => a.textContent === '#${GARDEN.tag}').click();`);
  const tag = await session.waitForScript(
    'the tag screen',
    `const cards = [...document.querySelectorAll('[data-testid^="TagScreen.Section.Doc:"]')];
     return cards.length > 0 ? { title: ${byTestId('TagScreen.Title')}?.textContent, ids: cards.map((card) => card.getAttribute('data-testid').split(':')[1]), url: location.href } : null;`,
    60_000,
  );
  assert.equal(tag.title, GARDEN.tag);
  assert.deepEqual(tag.ids, [GARDEN.id]);
  assert.match(tag.url, /\/tag\/desktop-route\/?(index\.html)?\?tagName=kitchen%2Fgarden/);
  await painted(session);
  await h.saveScreenshot(session, 'tag with a slash');
}, { timeoutMs: 240_000 });

test('signed in, follows and unfollows a person, and posts a comment while a failed post keeps its text', async (h) => {
  const session = await signedIn(h);
  const profile = `desktop-route/index.html?userId=${NEWCOMER.username}`;
  const followers = `return ${byTestId('ViewerAccountScreen.Row.UserFollowers')}?.textContent || null;`;
  const followLabel = `return ${byTestId('FollowButton')}?.textContent || null;`;

  await open(session, profile);
  assert.equal(await session.waitForScript('the profile', `return ${byTestId('UserDetailScreen.Name')}?.textContent || null;`, 60_000), NEWCOMER.name);
  assert.equal(await session.waitForScript('the follower count', followers, 30_000), '0 followers');
  await press(session, 'FollowButton');
  await session.waitForScript('"Following"', `return ${byTestId('FollowButton')}?.textContent === 'Following';`, 15_000);
  assert.equal((await answered(h, 'CreateFollower')).status, 200);
  // The count follows the button without a reload.
  await session.waitForScript('one follower at once', `return ${byTestId('ViewerAccountScreen.Row.UserFollowers')}?.textContent === '1 follower';`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'profile following');

  await open(session, profile);
  await session.waitForScript('one follower after a reload', `return ${byTestId('ViewerAccountScreen.Row.UserFollowers')}?.textContent === '1 follower';`, 60_000);
  assert.equal(await session.execute(followLabel), 'Following');
  await open(session, `desktop-route/followers/index.html?userId=${NEWCOMER.username}`);
  await session.waitForScript('the viewer among the followers', `return !!${byTestId(`UserFollowersScreen.UserItem:${h.testAccount.sub}`)};`, 60_000);

  await open(session, profile);
  await session.waitForScript('"Following" again', `return ${byTestId('FollowButton')}?.textContent === 'Following';`, 60_000);
  await press(session, 'FollowButton');
  await session.waitForScript('"Follow"', `return ${byTestId('FollowButton')}?.textContent === 'Follow';`, 15_000);
  assert.equal((await answered(h, 'DeleteFollower')).status, 200);
  await session.waitForScript('no followers at once', `return ${byTestId('ViewerAccountScreen.Row.UserFollowers')}?.textContent === '0 followers';`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'profile unfollowed');
  await open(session, profile);
  await session.waitForScript('no followers after a reload', `return ${byTestId('ViewerAccountScreen.Row.UserFollowers')}?.textContent === '0 followers';`, 60_000);

  // Comments on the pasta recipe, opened at its comments address.
  await open(session, 'doc/desktop-route/comments/index.html?docId=doc_pasta');
  await session.waitForScript('the seeded comments', `return !!${byTestId('DocCommentsScreen.CommentItem:com_pasta_2')};`, 60_000);
  await session.waitForScript('the comment field', `return !!${byTestId('CommentForm.Input.Content')};`, 60_000);
  await type(session, 'CommentForm.Input.Content', 'Added lemon zest, lovely.');
  await press(session, 'CommentForm.Button.Send');
  await session.waitForScript(
    'the posted comment',
    `return [...document.querySelectorAll('[data-testid^="DocCommentsScreen.CommentItem:com_"]')].some((item) => item.textContent.includes('Added lemon zest, lovely.'));`,
    30_000,
  );
  await session.waitForScript('an emptied field', `const field = document.querySelector('${css('CommentForm.Input.Content')} textarea, textarea${css('CommentForm.Input.Content')}'); return field && field.value === '';`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'comment posted');

  await h.devservice.call('POST', '/graphql/faults', { operationName: 'CreateComment', mode: 'error', message: 'Not allowed' });
  await type(session, 'CommentForm.Input.Content', 'This one will fail.');
  await press(session, 'CommentForm.Button.Send');
  await waitFor('the refused post', async () => (await h.devservice.requests({ path: '/graphql' })).filter((r) => r.operationName === 'CreateComment' && r.status !== undefined).length === 2 || undefined, { timeoutMs: 30_000 });
  await session.waitForScript(
    'the optimistic comment taken back',
    `return ![...document.querySelectorAll('[data-testid^="DocCommentsScreen.CommentItem:"]')].some((item) => item.textContent.includes('This one will fail.'));`,
    30_000,
  );
  const kept = await session.execute(`return document.querySelector('${css('CommentForm.Input.Content')} textarea, textarea${css('CommentForm.Input.Content')}')?.value;`);
  assert.equal(kept, 'This one will fail.');
  await painted(session);
  await h.saveScreenshot(session, 'comment refused keeps its text');
}, { timeoutMs: 360_000 });

test('signed in, a manager downloads a private response file, a reader is refused, and a PDF export is saved through the dialog', async (h) => {
  // A form of the signed-in account, with a submission that carries a private file.
  const signup = await h.devservice.call('POST', '/responses/signup-form', { login: h.testAccount.login });
  const session = await signedIn(h);
  const apiOrigin = h.hosts.origin(h.hosts.api);

  await open(session, `doc/desktop-route/responses/index.html?docId=${signup.docId}`);
  assert.equal(await session.waitForScript('the responses', `return ${byTestId('DocResponsesScreen.Title')}?.textContent === 'Responses: Workshop Sign-up' && !!${byTestId(`DocResponsesScreen.Download:${signup.uploadId}`)} && ${byTestId('DocResponsesScreen.Title')}.textContent;`, 60_000), 'Responses: Workshop Sign-up');
  await painted(session);
  await h.saveScreenshot(session, 'responses of a managed form');
  await press(session, `DocResponsesScreen.Download:${signup.uploadId}`);
  const visited = await waitFor(
    'the download opened outside the program',
    async () => h.browserEntries().find((entry) => entry.event === 'visited' && String(entry.url).startsWith(`${apiOrigin}/uploads/${signup.uploadId}?`)),
    { timeoutMs: 60_000 },
  );
  assert.equal(visited.final?.status, 200, JSON.stringify(visited));

  await open(session, 'doc/desktop-route/responses/index.html?docId=doc_intake');
  await session.waitForScript('the refusal', pageText('You cannot view these responses.'), 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'responses refused');

  // Export the pasta recipe as PDF into a folder of the test's own.
  await open(session, 'doc/desktop-route/index.html?docId=doc_pasta');
  await session.waitForScript('the recipe', `return ${byTestId('DocDetailScreen.Title')}?.textContent === 'Weeknight Tomato Pasta';`, 60_000);
  const before = new Set((await h.visibleWindows()).map((w) => w.id));
  await press(session, 'ExportMenu.Trigger');
  await press(session, 'ExportMenu.PDF');
  const folder = mkdtempSync(join(tmpdir(), 'finding-export-'));
  await saveThroughDialog(h, before, join(folder, 'recipe'));
  await session.waitForScript('"Saved"', pageText('Saved'), 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'export saved');

  const saved = readFileSync(join(folder, 'recipe.pdf'));
  assert.equal(saved.subarray(0, 5).toString('latin1'), '%PDF-');
  const { PDFDocument } = createRequire(join(h.options.root, 'devservice', 'package.json'))('pdf-lib');
  const pdf = await PDFDocument.load(saved);
  assert.equal(pdf.getTitle(), 'Weeknight Tomato Pasta');
  const download = (await h.devservice.requests({ path: '/exports/doc_pasta/doc.pdf' })).at(-1);
  assert.equal(download?.status, 200);
  for (const header of ['authorization', 'dpop', 'x-api-key', 'cookie', 'referer']) assert.equal(download?.headers[header], undefined, header);
}, { timeoutMs: 360_000 });
