// @ts-check
// Component forms in the real program against the stand-in: an author inserts a slider and sets its range in the
// slider's form, writes a result's formula with a chip for an input, and the saved document's reader uses both,
// also after the editor is opened again.
import assert from 'node:assert/strict';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const CONTENT = '[data-testid="Editor"] .markdown-editor-content-area';

const ORDER = `Order sheet

<Input.Number name="price" label="Price" value={4} />

<Input.Number name="qty" label="Quantity" value={3} />

<Result label="Total" />

How many guests?`;

/**
 * Types on the keyboard into whatever has the focus, key by key.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} text
 */
async function typeKeys(session, text) {
  const actions = [...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  await session.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
}

/**
 * Puts the focus in a field, its text selected, and types over it. The editor scrolls inside its own pane, where
 * the driver does not reach fields below the fold on its own.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} selector @param {string} text
 */
async function typeInto(session, selector, text) {
  await session.waitForScript(`the field ${selector}`, `return !!document.querySelector('${selector}');`, 30_000);
  await session.execute(`const el = document.querySelector('${selector}'); el.scrollIntoView({ block: 'center' }); el.focus(); if (el.select) el.select();`);
  await typeKeys(session, text);
}

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id */
async function press(session, id) {
  await session.waitForScript(`the control ${id}`, `return !!${byTestId(id)};`, 30_000);
  await session.execute(`${byTestId(id)}.scrollIntoView({ block: 'center' });`);
  await session.click(await session.find(`[data-testid="${id}"]`));
}

/** The frame of the slider, marked so that its controls can be found. */
const markSliderFrame = `const frame = [...document.querySelectorAll('[data-jsx-editor-frame]')].find((el) => el.querySelector('[data-testid="InputForm.Slider"]'));
  if (!frame) return false;
  frame.setAttribute('data-e2e', 'slider');
  return true;`;

test('an author sets a slider range and a result formula in their forms, and the reader uses both', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Party order', content: ORDER, login: h.testAccount.login, accessScope: 'ANYONE', status: 'PUBLISHED' });
  const session = await h.launch();
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);
  const editor = `${START}doc/desktop-route/update/index.html?docId=${docId}`;
  await session.navigate(editor);
  await pageIsLive(session);
  await session.waitForScript('the result form', `return !!${byTestId('ResultForm.Input.Formula')};`, 60_000);

  // A slider on a new line after the question.
  await session.waitForScript(
    'the last line',
    `const p = [...document.querySelectorAll('${CONTENT} > p')].find((el) => el.textContent === 'How many guests?');
     if (p) p.setAttribute('data-e2e', 'question');
     return !!p;`,
    30_000,
  );
  const line = await session.find(`${CONTENT} > p[data-e2e="question"]`);
  await session.click(line);
  await session.command('POST', `/element/${await session.find(CONTENT)}/value`, { text: '\uE010\uE007' });
  await press(session, 'Editor.Toolbar.InsertComponent');
  await press(session, 'ContentForm.InsertComponentMenu.Input.Slider');
  await session.waitForScript('the slider form', markSliderFrame, 30_000);
  await typeInto(session, '[data-e2e="slider"] [data-testid="InputForm.Input.Label"]', 'Guests');
  await session.execute(`document.querySelector('[data-e2e="slider"] [data-testid="JsxEditor.ActionMenu.Trigger"]').scrollIntoView({ block: 'center' });`);
  await session.click(await session.find('[data-e2e="slider"] [data-testid="JsxEditor.ActionMenu.Trigger"]'));
  await session.click(await session.find('[data-e2e="slider"] [data-testid="JsxEditor.ActionMenu.Personalization"]'));
  await typeInto(session, '[data-e2e="slider"] [data-testid="InputForm.Input.MinValue"]', '10');
  await typeInto(session, '[data-e2e="slider"] [data-testid="InputForm.Input.MaxValue"]', '40');
  const range = await session.waitForScript('the slider form over the new range', `const s = document.querySelector('[data-e2e="slider"] [data-testid="InputForm.Slider"]'); return s && s.min === '10' && s.max === '40' ? [s.min, s.max] : null;`, 15_000);
  assert.deepEqual(range, ['10', '40']);
  await painted(session);
  await h.saveScreenshot(session, 'slider form with its personalization');

  // The formula: a suggestion becomes a chip, the rest is typed.
  await typeInto(session, '[data-testid="ResultForm.Input.Formula"]', 'pr');
  const offered = await session.waitForScript('the suggestions', `const list = ${byTestId('ResultForm.Suggestions')}; return list && [...list.querySelectorAll('button')].map((b) => b.textContent);`, 15_000);
  assert.deepEqual(offered, ['Price']);
  await press(session, 'ResultForm.Suggestion.price');
  await session.waitForScript('the price chip', `return !!${byTestId('ResultForm.VariableChip.price')};`, 15_000);
  await typeKeys(session, ' * qty each');
  // Leaving the line turns the typed name into a chip too.
  await session.execute(`${byTestId('DocForm.Input.Name')}.focus();`);
  await session.waitForScript('the quantity chip', `return !!${byTestId('ResultForm.VariableChip.qty')};`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'result form with chips');

  // The saved mark stays up while the last edit waits out the editor's 3 s pause; let that pass first.
  await new Promise((resolve) => setTimeout(resolve, 3500));
  await session.waitForScript('the saved mark', `return !!${byTestId('NavBar.SaveStatus.SavedIcon')};`, 30_000);

  // Opened again, the editor shows what was written.
  await session.navigate(editor);
  await pageIsLive(session);
  const reopened = await session.waitForScript(
    'the forms again',
    `const chips = [...document.querySelectorAll('[data-testid^="ResultForm.VariableChip."]')].map((c) => c.getAttribute('data-testid').split('.').pop());
     const slider = document.querySelector('[data-testid="InputForm.Slider"]');
     return chips.length > 0 && slider ? { chips, min: slider.min, max: slider.max, line: ${byTestId('ResultForm.Input.Formula')}.textContent.replace(/\\u200B/g, '') } : null;`,
    60_000,
  );
  assert.deepEqual(reopened, { chips: ['price', 'qty'], min: '10', max: '40', line: 'Price * Quantity each' });

  // The reader: the slider ranges from 10 to 40 and the result computes 4 × 3.
  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  await pageIsLive(session);
  const reader = await session.waitForScript(
    'the reader',
    `const slider = document.querySelector('input[data-testid="slider-input"]');
     const result = ${byTestId('Result.Value')};
     return slider && result && result.textContent !== '—' ? { min: slider.min, max: slider.max, result: result.textContent } : null;`,
    60_000,
  );
  assert.deepEqual(reader, { min: '10', max: '40', result: '12 each' });
  await painted(session);
  await h.saveScreenshot(session, 'reader with the slider and result');
}, { timeoutMs: 300_000 });
