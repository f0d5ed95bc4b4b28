// @ts-check
// A person with the keyboard alone, real keys on the program's window: in the signed-in library Tab reaches the
// saved documents and a card there, whose menu opens with Enter and closes with Escape back onto its button; Enter
// opens the document; in the reader Tab reaches the export menu (Escape again), a carousel's dots, whose Enter and
// arrow keys change the slide, the document's field, which takes typed text, and Submit, which Enter presses. Every
// stop on the way shows a focus ring on screen and is not disabled, and Tab always moves on.
import assert from 'node:assert/strict';
import { byTestId, pageIsLive, painted } from '../lib/page.mjs';
import { Person } from '../lib/person.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const CONTENT = `Tell us what to call you.

<Carousel id="walk-tour">
<Carousel.Item label="Harbour">
The boats come in at six.
</Carousel.Item>
<Carousel.Item label="Market">
Fish and bread by the quay.
</Carousel.Item>
</Carousel>

<Input.Text name="nickname" label="Nickname" />

<Submit id="walk-submit" label="Send" />`;

/** More stops than any screen on the way has before what the walk is after: beyond them focus is trapped or lost. */
const MAX_STOPS = 60;

/**
 * Presses Tab until the focus lands on what `wanted` accepts. Each stop must show its focus ring on screen.
 * @param {Person} person
 * @param {string} what
 * @param {(stop: import('../lib/person.mjs').FocusStop) => boolean} wanted
 * @param {string[]} walked the stops so far, for the failure message
 */
async function tabTo(person, what, wanted, walked) {
  for (let stops = 0; stops < MAX_STOPS; stops++) {
    const stop = await person.moveFocus('Tab');
    assert.ok(stop, `Tab left the page on the way to ${what}, after ${walked.join(' > ')}`);
    const name = stop.testId ?? `${stop.tag}${stop.label ? `[${stop.label}]` : ''} "${stop.text}" in ${stop.within}`;
    walked.push(name);
    assert.ok(!stop.disabled, `${name} is disabled but takes the focus (on the way to ${what})`);
    assert.ok(stop.ring, `no focus ring on ${name} (on the way to ${what})`);
    assert.ok(stop.onScreen, `${name} has the focus but is off screen or covered (on the way to ${what})`);
    if (wanted(stop)) return stop;
  }
  throw new Error(`${what} not reached in ${MAX_STOPS} presses of Tab: ${walked.join(' > ')}`);
}

/**
 * Opens a menu from the focused button with Enter and closes it with Escape: the focus is back on the button.
 * @param {Person} person
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} opener the button's test id
 */
async function menuOpensAndEscapes(person, session, opener) {
  await person.press('Return');
  await session.waitForScript(`the menu of ${opener}`, 'return !!document.querySelector(\'[role="menu"]\');', 15_000);
  await person.press('Escape');
  await session.waitForScript(`the menu of ${opener} closed`, 'return !document.querySelector(\'[role="menu"]\');', 15_000);
  const back = await session.waitForScript(`the focus back on ${opener}`, `return document.activeElement?.getAttribute('data-testid') === ${JSON.stringify(opener)} || null;`, 5_000).catch(() => null);
  assert.ok(back, `after Escape the focus is on ${JSON.stringify(await person.focusStop())}, not on ${opener}`);
  const stop = await person.focusStop();
  assert.ok(stop?.ring && stop.onScreen, `${opener} shows no focus ring after Escape: ${JSON.stringify(stop)}`);
}

test('with the keyboard alone a person opens a document from the library, fills in its field and submits it; menus close with Escape back onto their button', async (h) => {
  const session = await h.launch();
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});
  await signInThroughBrowser(h, session);
  // Someone else's form, saved by the person: its card opens the reader (their own would open the editor).
  const seed = await h.devservice.call('GET', '/seed');
  const { id } = await h.devservice.call('POST', '/docs', { userId: seed.writer, name: 'Keyboard walk', content: CONTENT, status: 'PUBLISHED', accessScope: 'ANYONE' });
  await h.devservice.call('POST', '/saves', { login: h.testAccount.login, docId: id });
  await session.navigate(`${START}library/index.html`);
  await pageIsLive(session);
  await session.waitForScript('the library', `return !!${byTestId('LibraryScreen.View.saved')};`, 60_000);
  const person = await Person.at(h, session);
  /** @type {string[]} */
  const walked = [];

  await tabTo(person, 'the saved documents', (stop) => stop.testId === 'LibraryScreen.View.saved', walked);
  await person.press('Return');
  const card = await session.waitForScript(
    'the saved document\'s card',
    `return document.querySelector('[data-testid$=".Doc:${id}"]')?.getAttribute('data-testid') ?? null;`,
    60_000,
  );

  // The card's link, then its menu button, whose menu Escape closes.
  await tabTo(person, 'the card', (stop) => stop.tag === 'a' && stop.within === card, walked);
  const menu = `DocCard.Menu:${id}`;
  await tabTo(person, 'the card\'s menu button', (stop) => stop.testId === menu, walked);
  await painted(session);
  await h.saveScreenshot(session, 'keyboard library card menu focused');
  await menuOpensAndEscapes(person, session, menu);

  // Back to the card, and Enter opens the document.
  const back = await person.moveFocus('shift+Tab');
  assert.ok(back?.tag === 'a' && back.within === card && back.ring, `shift+Tab from the menu button: ${JSON.stringify(back)}`);
  await person.press('Return');
  await session
    .waitForScript('the reader', `return ${byTestId('DocDetailScreen.Title')}?.textContent === 'Keyboard walk' && !!document.querySelector('[data-testid="InputField.nickname"] input');`, 60_000)
    .catch(async (error) => {
      await h.saveScreenshot(session, 'keyboard after Enter on the card');
      throw new Error(`${error.message} at ${await session.execute('return location.href')}`);
    });
  await painted(session);

  // The focus starts anew on the new page; its export menu is a stop on the way down.
  walked.length = 0;
  await tabTo(person, 'the export menu', (stop) => stop.testId === 'ExportMenu.Trigger', walked);
  await menuOpensAndEscapes(person, session, 'ExportMenu.Trigger');

  // The carousel's dots: Enter shows the slide of a dot, Left the one before with the focus on its dot. The arrow
  // to the previous slide is disabled on the first one, and Tab goes past it.
  const slideShown = (position) =>
    `const item = ${byTestId(`Carousel.Item:${position}`)}.getBoundingClientRect(), view = ${byTestId('Carousel.Viewport')}.getBoundingClientRect();
     return Math.abs(item.left - view.left) < 2 && ${byTestId(`Carousel.Button.GoTo:${position}`)}.getAttribute('aria-current') === 'true';`;
  await tabTo(person, 'the second slide\'s dot', (stop) => stop.testId === 'Carousel.Button.GoTo:1', walked);
  await person.press('Return');
  await session.waitForScript('the second slide shown', slideShown(1), 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'keyboard carousel second slide');
  await person.press('Left');
  await session.waitForScript('the first slide shown', slideShown(0), 15_000);
  const onDot = await person.focusStop();
  assert.ok(onDot?.testId === 'Carousel.Button.GoTo:0' && onDot.ring, `Left from the second dot: ${JSON.stringify(onDot)}`);

  await tabTo(person, 'the field', (stop) => stop.tag === 'input', walked);
  assert.equal(await session.execute('return !!document.activeElement.closest(\'[data-testid="InputField.nickname"]\');'), true, 'the first field reached is not the nickname');
  await person.type('Ada', { delayMs: 80 });
  await session.waitForScript('the typed name in the field', 'return document.querySelector(\'[data-testid="InputField.nickname"] input\').value === "Ada";', 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'keyboard reader field focused');

  await tabTo(person, 'Submit', (stop) => stop.testId === 'Submit.Button', walked);
  await painted(session);
  await h.saveScreenshot(session, 'keyboard reader submit focused');
  await person.press('Return');
  const row = await session.waitForScript(
    'the stored record',
    `const row = document.querySelector('[data-testid^="Submit.Row."]:not([data-testid$="-optimistic"])'); return row && row.textContent;`,
    30_000,
  );
  assert.match(row, /Ada/);
  const stored = await h.devservice.call('GET', `/docs/${id}/interactions?componentId=walk-submit`);
  assert.equal(JSON.stringify(stored).includes('"Ada"'), true, JSON.stringify(stored));
}, { timeoutMs: 300_000 });
