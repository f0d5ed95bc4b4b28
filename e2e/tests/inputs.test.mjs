// @ts-check
// A signed-in reader fills in a workshop sign-up form in the real program, submits it, finds their record again
// after a reload and starts a new one; when the service refuses the record, the form keeps what they typed and
// says it was not saved. With the real keyboard and pointer, a reader fills fields in the text, two tabs, an
// accordion item and a dialog and sends them all; a signed-out reader's answer and tab outlast a new start.
import assert from 'node:assert/strict';
import { pressAt as press, pressText, typeInto } from '../lib/controls.mjs';
import { painted } from '../lib/page.mjs';
import { Person } from '../lib/person.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

const FORM = 'app://localhost/doc/desktop-route/index.html?docId=doc_workshop_signup';

/** @typedef {import('../lib/webdriver.mjs').WebDriverSession} Session */

const inField = (name, css = '') => `[data-testid="InputField.${name}"] ${css}`.trim();

/** Brings the Submit block and what stands under it into view, as a reader scrolling down to it. */
const showSubmit = (session) => session.execute(`document.querySelector('[data-testid="Submit"]').scrollIntoView({ block: 'end' });`);

/** @param {Session} session */
async function openForm(h, session) {
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);
  await session.navigate(FORM);
  await session.waitForScript(
    'the sign-up form',
    `return document.querySelector('[data-testid="Submit.Button"]') && document.querySelector('${inField('fullName', 'input')}') && document.title;`,
    60_000,
  );
}

const fieldValue = (name) => `document.querySelector('${inField(name, 'input')}')?.value`;

/** The reader's own progress record has reached the service: drafts are saved from here on by updating it. */
const progressStored = (session) =>
  session.waitForScript(
    'the reader progress stored',
    `const cache = JSON.parse(localStorage.getItem('apollo-cache-persist') || '{}');
     return Object.entries(cache).some(([key, value]) => key.startsWith('Interaction:') && !key.endsWith('-optimistic') &&
       value.componentId === '__velkora_runtime__' && value.docId === 'doc_workshop_signup');`,
    30_000,
  );

test('a reader fills in a sign-up form, submits it, sees the record after a reload and starts a new one', async (h) => {
  const session = await h.launch();
  await openForm(h, session);

  await typeInto(session, inField('fullName', 'input'), 'Riley Reader');
  // Below the minimum: kept at 16.
  await typeInto(session, inField('age', 'input'), '12');
  await press(session, inField('seats', '[data-testid="CounterInput.Plus"]'));
  await press(session, '#radio-session-1');
  await press(session, '#checklist-extras-1');
  await press(session, inField('newsletter', '[data-testid="checkbox-input"]'));
  await press(session, inField('experience', '[data-testid="RatingInput.Star.4"]'));
  await press(session, '[data-testid="arrival-trigger"]');
  await session.waitForScript('the date picker', `return !!document.querySelector('[data-testid="arrival-picker-panel"] input[type="date"]');`, 15_000);
  // The web view's own date input takes the date as a person choosing it in its calendar would set it.
  await session.execute(`const input = document.querySelector('[data-testid="arrival-picker-panel"] input[type="date"]');
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, '2027-04-12');
    input.dispatchEvent(new Event('input', { bubbles: true }));
    input.dispatchEvent(new Event('change', { bubbles: true }));`);
  await press(session, inField('signature', '[data-testid="SignatureInput.Mode.text"]'));
  await typeInto(session, inField('signature', '[data-testid="SignatureInput.Text"]'), 'Riley R');

  const filled = await session.waitForScript(
    'the filled form',
    `const shown = { name: ${fieldValue('fullName')}, age: ${fieldValue('age')},
       seats: document.querySelector('${inField('seats', '[data-testid="CounterInput.Value"]')}')?.textContent,
       wheel: document.querySelector('${inField('wheelMinutes', '[data-testid="SliderInput.Value"]')}')?.textContent,
       thumb: document.querySelector('${inField('wheelMinutes', '[data-testid="slider-input"]')}')?.value,
       arrival: ${fieldValue('arrival')} };
     return shown.arrival === '2027-04-12' ? shown : null;`,
    15_000,
  );
  // Once the reader moved on, the age field shows what it stored.
  // The slider's default of 50 lies beyond the author's range: it stands, and is stored, at the range's end.
  assert.deepEqual(filled, { name: 'Riley Reader', age: '16', seats: '2', wheel: '40', thumb: '40', arrival: '2027-04-12' });
  await painted(session);
  await h.saveScreenshot(session, 'sign-up form filled');

  await press(session, '[data-testid="Submit.Button"]');
  const saved = await session.waitForScript(
    'the stored record',
    `const row = document.querySelector('[data-testid^="Submit.Row."]:not([data-testid$="-optimistic"])');
     return row && document.querySelector('[data-testid="Submit.Clear"]') && !row.dataset.testid.endsWith('-optimistic') && row.textContent;`,
    30_000,
  );
  for (const line of ['Full NameRiley Reader', 'Age16', 'Seats2', 'Wheel Minutes40', 'SessionEvening', 'ExtrasClay pack', 'NewsletterYes', 'Experience4', 'Arrival2027-04-12', 'SignatureSignature provided']) {
    assert.ok(saved.includes(line), `the record shows ${line}: ${saved}`);
  }

  // Back to the form later: the record comes back from the service, the fields still hold the reader's answers.
  await session.navigate(FORM);
  const reloaded = await session.waitForScript(
    'the record after a reload',
    `const rows = [...document.querySelectorAll('[data-testid^="Submit.Row."]')];
     return rows.length === 1 && document.querySelector('[data-testid="Submit.Clear"]') && ${fieldValue('fullName')} === 'Riley Reader' &&
       { record: rows[0].textContent, age: ${fieldValue('age')} };`,
    60_000,
  );
  assert.match(reloaded.record, /Submitted .*Full NameRiley Reader.*SessionEvening/);
  assert.equal(reloaded.age, '16');
  await showSubmit(session);
  await painted(session);
  await h.saveScreenshot(session, 'sign-up record after reload');

  await press(session, '[data-testid="Submit.Clear"]');
  await session.waitForScript('the clear question', `return document.body.textContent.includes('Clear submission?');`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'clear submission question');
  await pressText(session, '[data-testid="Alert.Button.Confirm"]', 'Start new');
  const cleared = await session.waitForScript(
    'the cleared form',
    `return ${fieldValue('fullName')} === '' && !document.querySelector('[data-testid="Submit.Clear"]') &&
       { age: ${fieldValue('age')}, rows: document.querySelectorAll('[data-testid^="Submit.Row."]').length,
         seats: document.querySelector('${inField('seats', '[data-testid="CounterInput.Value"]')}')?.textContent };`,
    15_000,
  );
  // The record stays on the service and in the list; the next press makes a new one.
  assert.deepEqual(cleared, { age: '', rows: 1, seats: '1' });
  await showSubmit(session);
  await painted(session);
  await h.saveScreenshot(session, 'sign-up started anew');
}, { timeoutMs: 240_000 });

test('a refused sign-up keeps what the reader typed and says it was not saved', async (h) => {
  const session = await h.launch();
  await openForm(h, session);
  await typeInto(session, inField('fullName', 'input'), 'Riley Reader');
  await press(session, '#radio-session-0');
  await progressStored(session);

  await h.devservice.call('POST', '/graphql/faults', { operationName: 'CreateInteraction', mode: 'error', message: 'Sign-up is closed' });
  await press(session, '[data-testid="Submit.Button"]');
  const refused = await session.waitForScript(
    'the refusal',
    `const error = document.querySelector('[data-testid="Submit.Error"]');
     return error && { error: error.textContent, name: ${fieldValue('fullName')},
       session: document.querySelector('#radio-session-0')?.getAttribute('aria-checked'),
       clear: !!document.querySelector('[data-testid="Submit.Clear"]'), rows: document.querySelectorAll('[data-testid^="Submit.Row."]').length };`,
    30_000,
  );
  assert.deepEqual(refused, { error: 'Your answers were not saved: Sign-up is closed', name: 'Riley Reader', session: 'true', clear: false, rows: 0 });
  await showSubmit(session);
  await painted(session);
  await h.saveScreenshot(session, 'sign-up refused');

  // The fault was for one request: pressing again stores the record.
  await press(session, '[data-testid="Submit.Button"]');
  await session.waitForScript(
    'the stored record after the retry',
    `return !document.querySelector('[data-testid="Submit.Error"]') && document.querySelector('[data-testid="Submit.Clear"]') &&
       [...document.querySelectorAll('[data-testid^="Submit.Row."]')].some((row) => !row.dataset.testid.endsWith('-optimistic'));`,
    30_000,
  );
}, { timeoutMs: 180_000 });

const TRIP = `Tell us about your trip.

<Input.Text name="nickname" label="Nickname" />

<Tabs id="about">
<Tabs.Item label="You" value="you">
<Input.Text name="fullName" label="Full name" />
</Tabs.Item>
<Tabs.Item label="Trip" value="trip">
<Input.Text name="destination" label="Destination" />
</Tabs.Item>
</Tabs>

<Accordion id="more">
<Accordion.Item label="Diet" value="diet">
<Input.Text name="diet" label="Diet" />
</Accordion.Item>
</Accordion>

<Dialog label="Emergency contact">
<Input.Text name="contact" label="Contact" />
</Dialog>

<Submit id="trip-form" label="Send" />`;

test('a reader types into fields of the text, two tabs, an accordion item and a dialog with real keys and sends them all', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Trip form', content: TRIP, login: 'writer@velkora.test', accessScope: 'ANYONE', status: 'PUBLISHED' });
  const session = await h.launch();
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);
  await session.navigate(`app://localhost/doc/desktop-route/index.html?docId=${docId}`);
  await session.waitForScript('the trip form', `return !!document.querySelector('[data-testid="Submit.Button"]') && !!document.querySelector('${inField('nickname', 'input')}');`, 60_000);
  const person = await Person.at(h, session);

  /** Clicks into a field, types as a person and waits until the field shows all of it. */
  const fill = async (name, text) => {
    const input = inField(name, 'input');
    await person.click(input);
    await session.waitForScript(`${name} focused`, `return document.activeElement === document.querySelector('${input}');`, 10_000);
    await person.type(text);
    const shown = await session
      .waitForScript(`${name} holding "${text}"`, `return ${fieldValue(name)} === ${JSON.stringify(text)};`, 15_000)
      .catch(() => session.execute(`return ${fieldValue(name)};`));
    assert.equal(shown, true, `${name} shows ${JSON.stringify(shown)}, not ${JSON.stringify(text)}`);
  };

  await fill('nickname', 'Ada');
  await fill('fullName', 'Ada Lovelace');
  await person.click('[data-testid="Tabs.Tab:trip"]');
  await session.waitForScript('the trip tab', `return !!document.querySelector('[data-testid="Tabs.Content"] ${inField('destination', 'input')}');`, 15_000);
  await fill('destination', 'Lisbon');
  await person.click('[data-testid="AccordionItem.Trigger:diet"]');
  await session.waitForScript('the diet item open', `return !!document.querySelector('[data-testid="AccordionItem.Content:diet"] ${inField('diet', 'input')}');`, 15_000);
  await fill('diet', 'No nuts');
  // Shown means drawn: a dialog left at opacity 0 still takes the pointer and the keys.
  const dialogShown = `(() => { const content = document.querySelector('[data-testid="Dialog.Content"]');
    return !!content?.querySelector('${inField('contact', 'input')}')?.checkVisibility() && getComputedStyle(content).opacity === '1'; })()`;
  await person.click('[data-testid="Dialog.Trigger"]');
  await session.waitForScript('the dialog open', `return ${dialogShown};`, 15_000);
  await fill('contact', 'Grace 0123');
  await painted(session);
  await h.saveScreenshot(session, 'trip form dialog filled');
  assert.equal(await session.execute(`return ${dialogShown};`), true, 'the dialog stays open until the reader closes it');
  await person.press('Escape');
  await session.waitForScript('the dialog closed', `return !(${dialogShown});`, 15_000);
  // Back on the first tab, so that the destination's tab is closed when the form is sent.
  await person.click('[data-testid="Tabs.Tab:you"]');
  await session.waitForScript('the first tab', `return !!document.querySelector('[data-testid="Tabs.Content"] ${inField('fullName', 'input')}');`, 15_000);

  await person.click('[data-testid="Submit.Button"]');
  await session.waitForScript(
    'the stored record',
    `return [...document.querySelectorAll('[data-testid^="Submit.Row."]')].some((row) => !row.dataset.testid.endsWith('-optimistic'));`,
    30_000,
  );
  const stored = await h.devservice.call('GET', `/docs/${docId}/interactions?componentId=trip-form`);
  assert.deepEqual(
    stored.map((record) => record.content),
    [{ kind: 'submit', values: { nickname: 'Ada', fullName: 'Ada Lovelace', destination: 'Lisbon', diet: 'No nuts', contact: 'Grace 0123' } }],
  );
  // One press, one row: the stored record in place of the one shown while it was being stored.
  const rows = `[...document.querySelectorAll('[data-testid^="Submit.Row."]')].map((row) => row.dataset.testid)`;
  const listed = await session
    .waitForScript('one row listed', `const shown = ${rows}; return shown.length === 1 && shown;`, 15_000)
    .catch(() => session.execute(`return ${rows};`));
  assert.deepEqual(listed, [`Submit.Row.${stored[0].id}`]);
  await painted(session);
  await h.saveScreenshot(session, 'trip form sent');
}, { timeoutMs: 240_000 });
test('a signed-out reader finds their answer and open tab again after closing the program and starting it anew', async (h) => {
  const { id: docId } = await h.devservice.call('POST', '/docs', { name: 'Trip form', content: TRIP, login: 'writer@velkora.test', accessScope: 'ANYONE', status: 'PUBLISHED' });
  const home = h.freshHome();
  const address = `app://localhost/doc/desktop-route/index.html?docId=${docId}`;
  const openTrip = async (session) => {
    await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
    await session.navigate(address);
    await session.waitForScript('the trip form', `return !!document.querySelector('[data-testid="Submit.Button"]') && !!document.querySelector('${inField('nickname', 'input')}');`, 60_000);
  };
  const session = await h.launch({ home });
  await openTrip(session);
  const person = await Person.at(h, session);
  await person.click(inField('nickname', 'input'));
  await person.type('Ada');
  await session.waitForScript('the nickname typed', `return ${fieldValue('nickname')} === 'Ada';`, 15_000);
  await person.click('[data-testid="Tabs.Tab:trip"]');
  await session.waitForScript('the trip tab', `return !!document.querySelector('[data-testid="Tabs.Content"] ${inField('destination', 'input')}');`, 15_000);

  // The close button of the title bar, drawn by the shell over the page's top left corner.
  const windowId = person.windowId;
  await person.clickAt(18, 24);
  await waitFor('the window closed', async () => ((await h.visibleWindows()).some((w) => w.id === windowId) ? undefined : true), { timeoutMs: 30_000, intervalMs: 100 });
  await session.close();

  const next = await h.launch({ home });
  await openTrip(next);
  const kept = await next.waitForScript(
    'the answer and the tab again',
    `const tab = document.querySelector('[data-testid^="Tabs.Tab:"][aria-selected="true"]');
     return ${fieldValue('nickname')} === 'Ada' && tab && { nickname: ${fieldValue('nickname')}, tab: tab.textContent };`,
    30_000,
  ).catch(async () => next.execute(`return { nickname: ${fieldValue('nickname')}, tab: document.querySelector('[data-testid^="Tabs.Tab:"][aria-selected="true"]')?.textContent };`));
  assert.deepEqual(kept, { nickname: 'Ada', tab: 'Trip' });
  // Nothing of it went to the service: the reader is nobody there.
  assert.deepEqual(await h.devservice.call('GET', `/docs/${docId}/interactions`), []);
  await painted(next);
  await h.saveScreenshot(next, 'signed-out progress after a new start');
}, { timeoutMs: 240_000 });
