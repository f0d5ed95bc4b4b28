// @ts-check
// The writing assistant in the doc editor, in the real program against the stand-in, signed in as the writer: an
// answer streams in, a new document it writes opens for review and Apply puts it in the editor, an edit changes
// only its target, Stop keeps what arrived, a failed answer says so, and the chat is kept with the document, listed
// and deleted; the service sees the device key and valid signed proofs.
import assert from 'node:assert/strict';
import { press as pressControl } from '../lib/controls.mjs';
import { openEditor } from '../lib/editor.mjs';
import { byTestId, painted } from '../lib/page.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const WRITER = 'writer@velkora.test';
const ERROR_REPLY = 'Sorry, there was an error generating the response. Please try again.';

const PROMPT = 'AIAssistant.Input.Prompt';
const promptField = `[...document.querySelectorAll('[data-testid="${PROMPT}"]')].find((el) => el.matches('input, textarea'))`;
const textsOf = (id) => `[...document.querySelectorAll('[data-testid="${id}"]')].map((el) => el.textContent)`;
// The proposal under review, as the read-only source view shows it.
const reviewText = `const lines = document.querySelectorAll('[data-testid="Source.Editor"] .cm-content[contenteditable="false"] .cm-line'); return lines.length > 0 && !!${byTestId('Source.Button.Apply')} && [...lines].map((line) => line.textContent).join('\\n');`;
// A 1 x 1 PNG.
const PIXEL = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const editorText = `const area = document.querySelector('[data-testid="Editor"] .markdown-editor-content-area'); return area && area.textContent;`;

/** Presses a control once it can be pressed (the assistant's wait on its answer). @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id */
const press = (session, id) => pressControl(session, id, { enabled: true });

/**
 * Writes a request into the assistant and sends it.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} text
 */
async function ask(session, text) {
  await session.waitForScript('the assistant prompt', `return !!${promptField};`, 60_000);
  const field = await session.find(`textarea[data-testid="${PROMPT}"], input[data-testid="${PROMPT}"]`);
  await session.click(field);
  await session.command('POST', `/element/${field}/value`, { text });
  await press(session, 'AIAssistant.Button.Generate');
}

/** The program signed in as the writer. @param {import('../lib/harness.mjs').Harness} h */
async function signedIn(h) {
  const { accounts } = await h.devservice.call('GET', '/accounts');
  const writer = accounts.find((/** @type {{ login: string }} */ account) => account.login === WRITER);
  const session = await signedInReader(h, { login: { login: WRITER, password: h.password }, account: writer });
  return session;
}

/** @param {import('../lib/harness.mjs').Harness} h @param {string} content */
async function openSeededDoc(h, session, content) {
  const { id } = await h.devservice.call('POST', '/docs', { name: 'Tides', content, login: WRITER });
  await openEditor(session, id);
  await session.waitForScript('the assistant panel', `return !!${byTestId('AIAssistant')};`, 60_000);
  return id;
}

test('the assistant streams an answer, writes a new document through the review and edits only its target', async (h) => {
  await h.devservice.call('POST', '/chat/answers', { paceMs: 30, chunkBytes: 40 });
  const session = await signedIn(h);
  await openEditor(session);

  await ask(session, 'Explain what makes a good page');
  const streamed = await session.waitForScript('the streamed answer', `const t = ${textsOf('AIAssistant.Message.Text')}.join(''); return t.includes('next step they can take.') && t;`, 60_000);
  assert.match(streamed, /^A page works best/);
  await session.waitForScript('the send button again', `return !!${byTestId('AIAssistant.Button.Generate')};`, 30_000);

  await ask(session, 'Create a packing list');
  const proposed = await session.waitForScript('the review of the new document', reviewText, 60_000);
  assert.match(proposed, /^# Create a packing list\n\nA starting point made for you\./);
  await painted(session);
  await h.saveScreenshot(session, 'assistant-review');
  await press(session, 'Source.Button.Apply');
  await session.waitForScript('the applied document', `const t = (function () { ${editorText} })(); return !!t && t.includes('A starting point made for you.');`, 30_000);

  // The edit is made on the text the request started from: one line changes, the rest stays.
  await ask(session, 'Replace "A starting point made for you." with "Pack the night before."');
  const edited = await session.waitForScript('the review of the edit', reviewText, 60_000);
  assert.ok(edited.startsWith('# Create a packing list\n\nPack the night before. Change anything you like.'), edited);
  assert.ok(!edited.includes('A starting point'), edited);
  await session.waitForScript('the changes button', `return ${textsOf('AIAssistant.Message.View')}.some((t) => t.startsWith('View Changes'));`, 30_000);
  // The finished answer's button is wholly inside the message list, not cut off at its bottom.
  await session.waitForScript('the whole changes button in sight', `const buttons = document.querySelectorAll('[data-testid="AIAssistant.Message.View"]');
    const button = buttons[buttons.length - 1];
    let list = button.parentElement;
    while (list && !/(auto|scroll)/.test(getComputedStyle(list).overflowY)) list = list.parentElement;
    const inner = button.getBoundingClientRect(), outer = list.getBoundingClientRect();
    return inner.top >= outer.top && inner.bottom <= outer.bottom;`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'assistant-panel');
  await press(session, 'Source.Button.Apply');
  await session.waitForScript('the edited document', `const t = (function () { ${editorText} })(); return !!t && t.includes('Pack the night before.') && !t.includes('A starting point');`, 30_000);
}, { timeoutMs: 300_000 });

test('the assistant\'s Stop keeps what arrived, a failed answer says so, and the chat is kept, listed and deleted', async (h) => {
  const session = await signedIn(h);
  const seed = await h.devservice.call('GET', '/seed');
  await openSeededDoc(h, session, '# Tides\n\nHigh water comes twice a day.');

  // The prompt takes typing only while the side panel shows the assistant.
  const promptReadOnly = `return ${promptField}?.readOnly ?? null;`;
  assert.equal(await session.execute(promptReadOnly), false);
  await press(session, 'DocForm.RightRail.Pages');
  await session.waitForScript('a prompt that takes no typing', `return ${promptField}?.readOnly === true;`, 15_000);
  await press(session, 'DocForm.RightRail.Assistant');
  await session.waitForScript('the prompt editable again', `return ${promptField}?.readOnly === false;`, 15_000);

  // A picture chosen through the media sheet rides along with the request.
  await session.execute(`const input = document.querySelector('[data-testid="AIAssistant"] [data-testid="MediaInput.Item.ChooseMedia"]');
    const bytes = Uint8Array.from(atob(${JSON.stringify(PIXEL)}), (c) => c.charCodeAt(0));
    const files = new DataTransfer();
    files.items.add(new File([bytes], 'tide-chart.png', { type: 'image/png' }));
    input.files = files.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));`);
  await session.waitForScript('the uploaded picture', `return !!document.querySelector('[data-testid="AIAssistant.Attachment"] img') && !document.querySelector('[data-testid="AIAssistant.Attachment"] [role="progressbar"]');`, 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'assistant attachment');
  await h.devservice.call('POST', '/chat/answers', { paceMs: 400 });
  const asked = await h.devservice.lastRequest();
  await ask(session, 'Explain tides to a child');
  const partial = await session.waitForScript('the first words', `const t = ${textsOf('AIAssistant.Message.Text')}.join(''); return t.length > 0 && t;`, 60_000);
  await press(session, 'AIAssistant.Button.Stop');
  await session.waitForScript('the send button again', `return !!${byTestId('AIAssistant.Button.Generate')};`, 10_000);
  const kept = (await session.execute(`return ${textsOf('AIAssistant.Message.Text')};`)).join('');
  assert.ok(kept.startsWith(partial) && !kept.includes('next step they can take.'), kept);
  // Whether Stop cut the answer off or the stand-in sent it all, its stream has ended before nothing more is seen.
  await waitFor('the end of the stopped answer', async () => {
    const streams = (await h.devservice.requests({ since: asked })).filter((r) => ['/chat', '/stream'].includes(r.path));
    return (streams.length > 0 && streams.every((r) => r.closed)) || undefined;
  }, { timeoutMs: 60_000 });
  await painted(session);
  assert.equal((await session.execute(`return ${textsOf('AIAssistant.Message.Text')};`)).join(''), kept, 'a stopped stream delivers nothing more');

  // The sent picture opens in the user's default program from its chip.
  await press(session, 'AIAssistant.Attachment.Open');
  const apiOrigin = h.hosts.origin(h.hosts.api);
  const opened = await waitFor('the picture opened outside the program', async () => h.browserEntries().find((entry) => entry.event === 'visited' && String(entry.url).startsWith(`${apiOrigin}/uploads/`)), { timeoutMs: 60_000 });
  assert.equal(opened.final?.status, 200, JSON.stringify(opened));

  await h.devservice.call('POST', '/chat/answers', { paceMs: 0 });
  await ask(session, 'Please fail');
  const error = await session.waitForScript('the error answer', `const t = ${textsOf('AIAssistant.Message.Error')}; return t.length > 0 && t;`, 60_000);
  assert.deepEqual(error, [ERROR_REPLY]);

  // The stopped exchange was worth keeping: it went with a save, and the history lists it.
  await press(session, 'AIAssistant.History.Toggle');
  await session.waitForScript('the kept chat', `return document.querySelectorAll('[data-testid="AIAssistant.History.Chat"]').length === 1;`, 30_000);
  await press(session, 'AIAssistant.History.Delete');
  await press(session, 'Alert.Button.Confirm');
  await session.waitForScript('the empty history', `return ${textsOf('AIAssistant.History.Notice')}.includes('No saved chats yet');`, 30_000);
  await press(session, 'AIAssistant.History.Toggle');
  await session.waitForScript('the cleared panel', `return !!${byTestId('AIAssistant.Empty')};`, 30_000);

  // Every request carried the device key and a proof the resource server accepted for the writer.
  const { requests } = await h.devservice.call('GET', '/chat/requests');
  assert.equal(requests.length, 2);
  for (const request of requests) {
    assert.ok(request.headers['x-api-key'], 'the device key');
    assert.match(request.headers.authorization ?? '', /^DPoP /);
    assert.ok(request.headers.dpop, 'the signed proof');
  }
  assert.deepEqual(requests[0].body.attachments.map((/** @type {{ name: string, mimeType: string, kind: string }} */ a) => [a.name, a.mimeType, a.kind]), [['tide-chart.png', 'image/png', 'image']]);
  assert.match(requests[0].body.prompt, /<existing_content>\n# Tides\n\nHigh water comes twice a day\.\n<\/existing_content>$/);
  assert.ok(requests[1].body.prompt.startsWith(`user: Explain tides to a child\n\nassistant: ${kept.trim()}\n\nuser: Please fail\n\n<existing_content>`), requests[1].body.prompt);
  const logged = (await h.devservice.requests({ path: '/stream' })).filter((r) => r.method === 'POST');
  // The stopped stream was cut by the program before its answer ended, so the log holds no outcome for it.
  const answered = logged.filter((r) => r.status !== undefined && r.status !== null);
  assert.ok(logged.length === 2 && answered.length === 1 && answered.every((r) => r.subject === seed.writer), JSON.stringify(logged.map((r) => [r.status, r.subject])));
}, { timeoutMs: 300_000 });
