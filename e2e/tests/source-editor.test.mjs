// @ts-check
// An author writes a new document in the source view of the real program: the view offers component names as
// they type a tag, keeps every keystroke while the form echoes the text back, saves on its own, opens the closed
// side panel on the assistant from its footer; the rich editor and then the reader show what was written, the field
// included. View clicked while an autosave runs opens the reader once the save ends.
import assert from 'node:assert/strict';
import { chooseMode } from '../lib/editor.mjs';
import { painted } from '../lib/page.mjs';
import { Person } from '../lib/person.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const CREATE = 'app://localhost/doc/create/index.html';
const ENTER = '\uE007';

/** @typedef {import('../lib/webdriver.mjs').WebDriverSession} Session */

/** @param {Session} session @param {string} element @param {string} text */
const typeKeys = (session, element, text) => session.command('POST', `/element/${element}/value`, { text });

const RICH = '[data-testid="Editor"] .markdown-editor-content-area';

const sourceLines = `return [...document.querySelectorAll('[data-testid="Source.Editor"] .cm-line')].map((line) => line.textContent).join('\\n');`;

test('an author writes a document in the source view, with completion, and reads it in the reader', async (h) => {
  const session = await signedInReader(h);

  await session.navigate(CREATE);
  await session.waitForScript('the doc editor', 'return !!document.querySelector(\'[data-testid="DocForm"] [data-testid="DocForm.Input.Name"]\');', 60_000);
  const name = await session.find('[data-testid="DocForm.Input.Name"]');
  await session.click(name);
  await typeKeys(session, name, 'Harbour notes');

  await chooseMode(session, 'Source');
  await session.waitForScript('the source view', 'return !!document.querySelector(\'[data-testid="Source.Editor"] .cm-content[contenteditable="true"]\');', 30_000);
  const content = await session.find('[data-testid="Source.Editor"] .cm-content');
  await session.click(content);
  await typeKeys(session, content, `The ferry leaves at **nine** and the tide is $h_0$ high.${ENTER}${ENTER}<Input.Tex`);

  const offered = await session.waitForScript(
    'the component names offered',
    `const list = document.querySelector('.cm-tooltip-autocomplete');
     return list && [...list.querySelectorAll('li .cm-completionLabel')].map((label) => label.textContent);`,
    15_000,
  );
  assert.deepEqual(offered, ['Input.Text', 'Input.TextArea']);
  await painted(session);
  await h.saveScreenshot(session, 'source view offering components');

  await typeKeys(session, content, ENTER);
  await typeKeys(session, content, ' label="Your name" />');
  const written = 'The ferry leaves at **nine** and the tide is $h_0$ high.\n\n<Input.Text label="Your name" />';
  assert.equal(await session.waitForScript('every keystroke kept', `const text = (() => { ${sourceLines} })(); return text === ${JSON.stringify(written)} && text;`, 15_000), written);

  // The marks are worked out again over the whole text once typing pauses.
  const marks = await session.waitForScript(
    'the component and the maths marked',
    `const editor = document.querySelector('[data-testid="Source.Editor"]');
     const marks = { components: [...editor.querySelectorAll('.cm-mdx-component')].map((node) => node.textContent),
                     math: [...editor.querySelectorAll('.cm-source-math')].map((node) => node.textContent) };
     return marks.components.length > 0 && marks.math.length > 0 ? marks : null;`,
    15_000,
  );
  assert.deepEqual(marks, { components: ['Input.Text'], math: ['$h_0$'] });

  // The form saves on its own after a pause: the new document's address replaces the create route.
  const address = await session.waitForScript('the document saved', 'return location.pathname.includes("/update") && location.href;', 60_000);
  const docId = new URL(String(address)).searchParams.get('docId');
  assert.ok(docId, String(address));
  await painted(session);
  await h.saveScreenshot(session, 'source view after saving');

  // With the side panel closed, the footer's control opens it on the assistant.
  await session.click(await session.find('[data-testid="DocForm.TogglePanel"]'));
  const footer = await session.waitForScript(
    'the footer\'s Pages and Assistant',
    `const footer = document.querySelector('[data-testid="Source.Footer"]');
     return footer && footer.querySelector('[data-testid="Editor.Toolbar.Assistant"]') && [...footer.querySelectorAll('button')].map((button) => button.title);`,
    15_000,
  );
  assert.deepEqual(footer, ['Toggle Pages', 'Open Assistant']);
  await painted(session);
  await h.saveScreenshot(session, 'source view footer with pages and assistant');
  await session.click(await session.find('[data-testid="Editor.Toolbar.Assistant"]'));
  await session.waitForScript('the assistant in the panel', 'return !!document.querySelector(\'[data-testid="AIAssistant.History.Toggle"]\') && !document.querySelector(\'[data-testid="Source.Footer"]\');', 30_000);

  // The rich editor shows what the source view wrote: the bold word, the math chip and the field's frame.
  await chooseMode(session, 'Edit');
  const rich = await session.waitForScript(
    'the source edit in the rich editor',
    `const area = document.querySelector('${RICH}');
     if (!area || !area.textContent.includes('The ferry leaves at')) return null;
     return { bold: area.querySelector('strong')?.textContent ?? null,
              math: area.querySelector('.mdx-inline-math-chip')?.getAttribute('data-latex') ?? null,
              frame: area.querySelector('[data-testid="JsxEditor.ComponentMeta.Label"]')?.textContent ?? null };`,
    60_000,
  );
  assert.deepEqual(rich, { bold: 'nine', math: 'h_0', frame: 'Text' });
  await painted(session);
  await h.saveScreenshot(session, 'rich editor showing the source edit');

  // The author adds a word and chooses View with a real click while the stand-in holds the autosave: the
  // greyed switch takes the choice once the save ends.
  const person = await Person.at(h, session);
  await person.click(`${RICH} > p:first-child`);
  await person.press('End');
  await person.type(' Sharp.');
  await session.waitForScript('the typed word', `return document.querySelector('${RICH} > p:first-child').textContent.endsWith('high. Sharp.');`, 15_000);
  // The editor saves a pause after the last key.
  const since = await h.devservice.lastRequest();
  // Held long enough for a real click on a loaded machine; a request still open after a second is the held one
  // (another query in flight answers at once), and its answer below shows it was the save.
  await h.devservice.call('POST', '/graphql/faults', { operationName: 'UpdateDoc', mode: 'delay', ms: 12_000, times: 1 });
  const held = await waitFor('the autosave held by the stand-in', async () => (await h.devservice.requests({ path: '/graphql', since })).find((r) => r.status === undefined && Date.now() - r.time > 1000), { timeoutMs: 30_000, intervalMs: 50 });
  await person.click('[data-testid="DocModeToggle.View"]');
  const clickedDuring = (await h.devservice.requests({ path: '/graphql', since })).find((r) => r.seq === held.seq);
  assert.equal(clickedDuring?.status, undefined, 'View was chosen after the save had ended');
  await waitFor('the held save answered', async () => ((await h.devservice.requests({ path: '/graphql', since })).find((r) => r.seq === held.seq)?.operationName === 'UpdateDoc' ? true : undefined), { timeoutMs: 30_000 });
  const inReader = `const doc = document.querySelector('[data-testid="MdxDocument"]');
     if (!doc || !doc.textContent.includes('The ferry leaves at')) return null;
     return { title: document.querySelector('[data-testid="DocDetailScreen.Title"]')?.textContent,
              prose: doc.textContent.includes('The ferry leaves at nine and the tide is') && doc.textContent.includes('high. Sharp.'),
              math: doc.querySelector('[data-testid="InlineMath"] annotation')?.textContent,
              field: !!doc.querySelector('[data-testid^="InputField."] input') && doc.textContent.includes('Your name') };`;
  const reader = await session.waitForScript('the document in the reader', inReader, 60_000);
  assert.deepEqual(reader, { title: 'Harbour notes', prose: true, math: 'h_0', field: true });
  await painted(session);
  await h.saveScreenshot(session, 'reader showing the source edit');
}, { timeoutMs: 240_000 });
