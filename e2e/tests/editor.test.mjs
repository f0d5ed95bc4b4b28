// @ts-check
// The rich editor in the real program: a signed-in author opens a new document, types while the screen echoes the
// text back (the caret stays where the typing is), inserts a poll on the empty last line (one empty line stays
// after it), and pastes pictures, one handed to the page and one from the system clipboard, which are uploaded to
// the stand-in and shown in the text. In a question's prompt the toolbar offers the format buttons, and Bold makes
// the prompt bold. A condition made from a frame's menu becomes the field's first rule and, once saved, hides the
// field in the author's next start's reader until the condition holds; the reader shows the bold prompt. Words the
// author types just before closing the window with its close button are what that reader first draws, from its
// stored cache, before the service answers.
import assert from 'node:assert/strict';
import { openEditor, savedHolding } from '../lib/editor.mjs';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { Person } from '../lib/person.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const AREA = '[data-testid="Editor"] .markdown-editor-content-area';

// A 1x1 transparent PNG.
const PNG_BASE64 = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=';

/** The top-level blocks of the text: their tags, texts, and whether a component frame is among them. */
const blocks = `return [...document.querySelector('${AREA}').children].map((child) => ({
  tag: child.tagName.toLowerCase(),
  text: child.textContent,
  frame: !!child.querySelector('[data-jsx-editor-frame]'),
}));`;

/** Where the caret stands: the text before it in its block. */
const caret = `const selection = getSelection();
  if (!selection || selection.rangeCount === 0) return null;
  const range = selection.getRangeAt(0).cloneRange();
  const block = range.startContainer.parentElement.closest('p');
  range.setStart(block, 0);
  return range.toString();`;

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} element
 * @param {string} text
 */
const type = (session, element, text) => session.command('POST', `/element/${element}/value`, { text });


test('the rich editor keeps the caret while the screen echoes, inserts a poll on the empty last line and uploads pasted pictures', async (h) => {
  const session = await signedInReader(h);
  await session.navigate(`${START}doc/create/index.html`);
  await session.waitForScript('the rich editor', `return !!document.querySelector('${AREA}')`, 60_000);

  const area = await session.find(AREA);
  await session.click(area);
  await type(session, area, 'Hello');
  await session.waitForScript('the typed text', `return document.querySelector('${AREA}').textContent.includes('Hello')`, 15_000);
  // Typing on while the screen stores and hands back every change: the new letters follow the old ones.
  await type(session, area, ' world');
  await session.waitForScript('the second run of typing', `return document.querySelector('${AREA}').textContent.includes('Hello world')`, 15_000);
  assert.equal(await session.execute(caret), 'Hello world');

  // A new empty last line, then a poll from the insert menu.
  await type(session, area, '\uE007');
  await h.saveScreenshot(session, 'rich editor after typing');
  await session.click(await session.find('[data-testid="Editor.Toolbar.InsertComponent"]'));
  await session.click(await session.find('[data-testid="ContentForm.InsertComponentMenu.Poll"]'));
  const shown = await session.waitForScript('the poll frame', `const list = (() => { ${blocks} })(); return list.some((block) => block.frame) ? list : null;`, 20_000);
  const frameAt = shown.findIndex((block) => block.frame);
  assert.deepEqual(
    shown.map((block) => (block.frame ? 'frame' : block.tag === 'p' && block.text === '' ? 'empty' : block.text)),
    ['Hello world', 'frame', 'empty'],
    JSON.stringify(shown),
  );
  assert.equal(frameAt, 1);
  assert.match(await session.execute(`return document.querySelector('[data-testid="JsxEditor.ComponentMeta.Label"]').textContent`), /Poll/);

  // Pasting a picture uploads it and puts it into the text.
  const pasted = await session.execute(
    `const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
     const data = new DataTransfer();
     data.items.add(new File([bytes], '', { type: 'image/png' }));
     const area = document.querySelector('${AREA}');
     area.focus();
     const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
     area.dispatchEvent(event);
     return event.defaultPrevented;`,
    PNG_BASE64,
  );
  assert.equal(pasted, true, 'the editor takes the pasted file');
  const image = await session.waitForScript('the uploaded picture', `const img = document.querySelector('${AREA} img'); return img && img.getAttribute('src');`, 30_000);
  assert.match(image, /\/uploads\/[^/?]+\.png$/);
  const uploads = await h.devservice.call('GET', '/requests');
  assert.ok(JSON.stringify(uploads).includes('CreateSignedUrl'), 'the upload asked the stand-in for an address');

  // A picture on the system clipboard, put there by a press on a button of the page, is pasted with Ctrl+V.
  await session.execute(
    `const button = document.createElement('button');
     button.id = 'e2e-copy-picture';
     button.style.cssText = 'position: fixed; top: 0; left: 0; width: 60px; height: 30px; z-index: 99999';
     button.addEventListener('click', () => {
       const canvas = document.createElement('canvas');
       canvas.width = 160; canvas.height = 80;
       const g = canvas.getContext('2d');
       g.fillStyle = '#2a7ae2';
       g.fillRect(0, 0, 160, 80);
       const png = new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
       navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).then(() => button.remove());
     });
     document.body.appendChild(button);`,
  );
  await session.click(await session.find('#e2e-copy-picture'));
  await session.waitForScript('the picture on the clipboard', `return !document.querySelector('#e2e-copy-picture');`, 15_000);
  await session.click(area);
  await type(session, area, '\uE009v\uE009');
  const pictures = await session.waitForScript('the pasted picture', `const srcs = [...document.querySelectorAll('${AREA} img[src]')].map((img) => img.getAttribute('src')); return srcs.length === 2 && srcs;`, 30_000);
  const fromClipboard = pictures.find((src) => src !== image);
  assert.match(fromClipboard, /\/uploads\/[^/?]+\.png$/);
  const size = await session.waitForScript('the pasted picture shown', `const img = [...document.querySelectorAll('${AREA} img')].find((el) => el.getAttribute('src') === ${JSON.stringify(fromClipboard)}); return img && img.complete && img.naturalWidth > 0 && [img.naturalWidth, img.naturalHeight];`, 30_000);
  assert.deepEqual(size, [160, 80]);
  await session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));');
  await h.saveScreenshot(session, 'rich editor with poll and picture');
}, { timeoutMs: 240_000 });

const PARTY = `Garden party

<Input.Checkbox name="coming" label="I am coming" />

<Input.Text name="dish" label="What will you bring?" />

<Question.Open prompt="Anything else?" />`;

const PROMPT = '[data-e2e="question"] [data-testid="QuestionForm.Input.Prompt"]';

test('a prompt made bold from the toolbar, and a condition made from a frame\'s menu that hides the field in the reader', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Garden party', content: PARTY, login: h.testAccount.login, accessScope: 'ANYONE', status: 'PUBLISHED' });
  const home = h.freshHome();
  const session = await signedInReader(h, { home });
  await openEditor(session, docId);

  // The text field's frame: the second one, after the checkbox; the question's is the last.
  await session.waitForScript(
    'the three frames',
    `const frames = document.querySelectorAll('${AREA} [data-jsx-editor-frame]');
     if (frames.length !== 3) return false;
     frames[1].setAttribute('data-e2e', 'dish');
     frames[2].setAttribute('data-e2e', 'question');
     return true;`,
    60_000,
  );

  // In the question's prompt the toolbar shows the format buttons, and Bold acts on the prompt.
  await session.waitForScript('the prompt field', `return !!document.querySelector('${PROMPT}');`, 30_000);
  const beforeBold = await h.devservice.lastRequest();
  await session.execute(`document.querySelector('${PROMPT}').scrollIntoView({ block: 'center' });`);
  const prompt = await session.find(PROMPT);
  await session.click(prompt);
  await type(session, prompt, '\uE009a\uE009');
  const toolbar = () => session.execute(`return [...document.querySelectorAll('[data-testid="toolbar"] button')].map((button) => button.title);`);
  await session.waitForScript('the format buttons', `return !!document.querySelector('[data-testid="toolbar"] button[title="Bold"]');`, 15_000);
  assert.equal((await toolbar()).includes('Format'), false, 'the format buttons stand in the toolbar itself');
  await session.click(await session.find('[data-testid="toolbar"] button[title="Bold"]'));
  await session.waitForScript('the bold prompt', `return document.querySelector('${PROMPT} strong')?.textContent === 'Anything else?';`, 15_000);
  await session.waitForScript('Bold shown active', `return document.querySelector('[data-testid="toolbar"] button[title="Remove bold"]')?.getAttribute('aria-pressed') === 'true';`, 15_000);
  assert.equal(await session.execute(`return document.querySelector('${AREA}').firstElementChild.querySelector('strong');`), null, 'the text around the prompt stays as it was');
  await painted(session);
  await h.saveScreenshot(session, 'prompt made bold from the toolbar');
  await h.devservice.answered('UpdateDoc', beforeBold);
  await session.click(await session.find('[data-e2e="dish"] [data-testid="JsxEditor.ActionMenu.Trigger"]'));
  const item = await session.waitForScript('the menu', `const item = document.querySelector('[data-e2e="dish"] [data-testid="JsxEditor.ActionMenu.ConditionalLogic"]'); return item && { text: item.textContent, disabled: item.disabled };`, 15_000);
  assert.deepEqual(item, { text: 'Add conditional logic', disabled: false });
  const since = await h.devservice.lastRequest();
  await session.click(await session.find('[data-e2e="dish"] [data-testid="JsxEditor.ActionMenu.ConditionalLogic"]'));

  // The first rule: show the field when the checkbox is ticked.
  const rule = await session.waitForScript(
    'the rule',
    `const key = document.querySelector('[data-e2e="dish"] [data-testid="JsxEditor.ConditionRule.0.When.0.Key"]');
     const select = key && (key.matches('select') ? key : key.querySelector('select'));
     const effect = document.querySelector('[data-e2e="dish"] [data-testid="JsxEditor.ConditionRule.0.Then.0.Effect"]');
     const effectSelect = effect && (effect.matches('select') ? effect : effect.querySelector('select'));
     return select && effectSelect ? { key: select.value, effect: effectSelect.value } : null;`,
    15_000,
  );
  assert.deepEqual(rule, { key: 'coming', effect: 'visibleWhen' });
  await session.execute(`document.querySelector('[data-e2e="dish"] [data-testid="JsxEditor.ConditionalLogicView"]').scrollIntoView({ block: 'center' });`);
  await painted(session);
  await h.saveScreenshot(session, 'frame with its conditional logic');

  // Once saved, the author's next start reads the question hidden until the box is ticked.
  await h.devservice.answered('UpdateDoc', since);
  const stored = await h.devservice.call('GET', `/docs/${docId}`);
  assert.match(stored.content, /<Input\.Text name="dish" label="What will you bring\?" visibleWhen=\{\{"coming":true\}\} \/>/);

  // The author types at the end of the first line, and closes the window with its close button once it says saved.
  const person = await Person.at(h, session);
  await session.execute(`document.querySelector('${AREA} > p:first-child').scrollIntoView({ block: 'center' });`);
  await person.click(`${AREA} > p:first-child`);
  await person.press('End');
  await person.type(' in June');
  await session.waitForScript('the typed words', `return document.querySelector('${AREA}').firstElementChild.textContent === 'Garden party in June';`, 15_000);
  await savedHolding(h, session, docId, (content) => content.startsWith('Garden party in June'));
  // The close button of the title bar, drawn by the shell over the page's top left corner.
  await person.clickAt(18, 24);
  await waitFor('the window closed', async () => ((await h.visibleWindows()).some((w) => w.id === person.windowId) ? undefined : true), { timeoutMs: 30_000, intervalMs: 100 });
  await session.close();

  // The stand-in holds the document's answer back, so what the reader draws first comes from its stored cache.
  await h.devservice.call('POST', '/graphql/faults', { operationName: 'DocDetail', mode: 'delay', ms: 30_000, times: 5 });
  const reader = await h.launch({ home });
  await pageIsLive(reader);
  await reader.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  const opened = await h.devservice.lastRequest();
  await reader.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  await pageIsLive(reader);
  const box = '[data-testid="InputField.coming"] [data-testid="checkbox-input"]';
  await reader.waitForScript('the checkbox', `return !!document.querySelector('${box}');`, 60_000);
  const firstLine = await reader.execute(`return [...document.querySelectorAll('[data-testid="MdxDocument"] p')].map((p) => p.textContent).find((text) => text.startsWith('Garden party')) ?? null;`);
  const asked = (await h.devservice.requests({ path: '/graphql', since: opened })).filter((r) => r.operationName === 'DocDetail').map((r) => ({ status: r.status ?? null, closed: !!r.closed }));
  assert.ok(!asked.some((r) => r.status === 200), `drawn after the stand-in answered: ${JSON.stringify(asked)}`);
  assert.equal(firstLine, 'Garden party in June', 'the reader first draws the text as it was saved');
  await painted(reader);
  await h.saveScreenshot(reader, 'reader drawn from the stored cache');
  await h.devservice.call('DELETE', '/graphql/faults');
  await reader.waitForScript('the bold prompt', `return [...document.querySelectorAll('.markdown-strong')].some((bold) => bold.textContent === 'Anything else?');`, 15_000);
  // A hidden field stays mounted, keeping its value, but takes no room on the page.
  const questionShown = `const question = ${byTestId('InputField.dish')}; return !!question && question.getClientRects().length > 0;`;
  await reader.waitForScript('the question hidden while the box is not ticked', `const question = ${byTestId('InputField.dish')}; return !!question && question.getClientRects().length === 0;`, 15_000);
  await painted(reader);
  await h.saveScreenshot(reader, 'reader with the question hidden');
  await reader.click(await reader.find(box));
  await reader.waitForScript('the question', questionShown, 15_000);
  await painted(reader);
  await h.saveScreenshot(reader, 'reader with the question shown');
}, { timeoutMs: 300_000 });
