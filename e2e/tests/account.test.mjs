// @ts-check
// A signed-in reader looks after their own account in the real program against the stand-in: opens the account
// page, renames themselves, finds a taken username refused and picks a free one, gives themselves a picture,
// holds the version in the settings to reach the advanced page, where a typed endpoint must be https (and the
// program still signs requests only for the origins it allows), and finally deletes the account and is signed out.
import assert from 'node:assert/strict';
import { invoke, press, testId as css } from '../lib/controls.mjs';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { shownVersion } from '../lib/release.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';
import { ELEMENT } from '../lib/webdriver.mjs';

const START = 'app://localhost/';

/** @typedef {import('../lib/webdriver.mjs').WebDriverSession} Session */

/** @param {Session} session @param {string} path */
async function open(session, path) {
  await session.navigate(`${START}${path}`);
  await pageIsLive(session);
}

/** Selects what the field holds and types over it, as a person would. @param {Session} session @param {string} id @param {string} text */
async function retype(session, id, text) {
  await session.waitForScript(`${id} is shown`, `return !!${byTestId(id)};`, 30_000);
  const field = await session.find(`input${css(id)}`);
  await session.click(field);
  const length = await session.execute(`return document.querySelector('input${css(id)}').value.length;`);
  // End, then one Backspace per character held, then the new text.
  await session.command('POST', `/element/${field}/value`, { text: `\uE010${'\uE003'.repeat(length)}${text}` });
}

/** @param {Session} session @param {string} what @param {string} text */
const waitForText = (session, what, text) =>
  session.waitForScript(what, `return document.body.innerText.includes(${JSON.stringify(text)});`, 30_000);

/** The operations the stand-in has answered. @param {import('../lib/harness.mjs').Harness} h */
async function answeredOperations(h) {
  const requests = await h.devservice.requests({ path: '/graphql' });
  return requests.filter((request) => request.status === 200).map((request) => request.operationName);
}

/** Presses and holds the element for `ms`, as a person keeping a finger on it. @param {Session} session @param {string} id @param {number} ms */
async function hold(session, id, ms) {
  const element = await session.find(css(id));
  await session.mouse([
    { type: 'pointerMove', duration: 0, origin: { [ELEMENT]: element }, x: 0, y: 0 },
    { type: 'pointerDown', button: 0 },
    { type: 'pause', duration: ms },
    { type: 'pointerUp', button: 0 },
  ]);
}

test('a reader edits their profile and picture, reaches advanced settings by holding the version, and deletes their account', async (h) => {
  const session = await signedInReader(h);

  // The account hub: the reader's card, their counts and the rows of a signed-in account.
  await open(session, 'account/');
  const counts = await session.waitForScript(
    'the account counts',
    `const text = (id) => document.querySelector('[data-testid="ViewerAccountScreen.Row.' + id + '"]')?.textContent;
     return text('UserDetail') && { docs: text('UserDetail'), followers: text('UserFollowers'), following: text('UserFollowing') };`,
    30_000,
  );
  assert.match(counts.docs, /^\d+ docs?$/);
  assert.match(counts.followers, /^\d+ followers?$/);
  assert.match(counts.following, /^\d+ following$/);
  for (const row of ['UpdateUser', 'Subscribe', 'CreateDoc', 'ViewerCards', 'Settings']) {
    assert.ok(await session.execute(`return !!${byTestId(`ViewerAccountScreen.Row.${row}`)};`), `the hub offers ${row}`);
  }
  await waitForText(session, 'the plan', 'Free plan');
  await painted(session);
  await h.saveScreenshot(session, 'account hub 1280x860');

  // The profile: a new name, a taken username refused, a free one saved.
  await press(session, 'ViewerAccountScreen.Row.UpdateUser');
  await session.waitForScript('the profile editor', `return !!${byTestId('UpdateUserScreen.Input.Name')};`, 30_000);
  assert.equal(await session.execute(`return !!${byTestId('UpdateUserScreen.Save')};`), false, 'nothing to save yet');
  await retype(session, 'UpdateUserScreen.Input.Name', 'Riley R. Reader');
  await retype(session, 'UpdateUserScreen.Input.Username', 'wren');
  await waitForText(session, 'the taken username', 'Username is already being used.');
  await retype(session, 'UpdateUserScreen.Input.Username', 'riley-reads');
  await session.waitForScript(
    'the free username',
    `return !document.body.innerText.includes('Username is already being used.') && ${byTestId('UpdateUserScreen.Save')}?.getAttribute('aria-disabled') === null;`,
    30_000,
  );
  await press(session, 'UpdateUserScreen.Save');
  await waitForText(session, 'the saved profile', 'User updated');
  await session.waitForScript('Save gone once saved', `return !${byTestId('UpdateUserScreen.Save')};`, 30_000);
  assert.ok((await answeredOperations(h)).includes('UpdateUser'));

  // A picture, chosen in the file chooser, uploaded and kept on the account.
  await press(session, 'AvatarInput.Button.Trigger');
  await session.waitForScript('the photo menu', `return !!${byTestId('AvatarInput.Item.ChoosePhoto')};`, 15_000);
  assert.equal(await session.execute(`return !!${byTestId('AvatarInput.Item.DeletePhoto')};`), false, 'no picture to delete yet');
  await session.execute(`document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`);
  await session.executeAsync(
    `const done = arguments[0];
     const canvas = document.createElement('canvas');
     canvas.width = 96; canvas.height = 96;
     const paint = canvas.getContext('2d');
     paint.fillStyle = '#228be6'; paint.fillRect(0, 0, 96, 96);
     paint.fillStyle = '#fd7e14'; paint.beginPath(); paint.arc(48, 48, 30, 0, Math.PI * 2); paint.fill();
     canvas.toBlob((blob) => {
       const chooser = document.querySelector('[data-testid="MediaInput.Item.ChooseImage"]');
       const files = new DataTransfer();
       files.items.add(new File([blob], 'me.png', { type: 'image/png' }));
       chooser.files = files.files;
       chooser.dispatchEvent(new Event('change', { bubbles: true }));
       done(true);
     }, 'image/png');`,
  );
  await waitForText(session, 'the avatar saved', 'Avatar updated');
  await open(session, 'user/update/');
  const picture = await session.waitForScript(
    'the stored picture',
    `const img = document.querySelector('[data-testid="AvatarInput.Preview"] img'); return img && img.complete && img.naturalWidth > 0 && img.getAttribute('src');`,
    30_000,
  );
  assert.match(picture, /\/uploads\/[^/?]+\.png$/);
  assert.equal(await session.execute(`return document.querySelector('input[data-testid="UpdateUserScreen.Input.Username"]').value;`), 'riley-reads');
  await waitForText(session, 'the phone number', '+351 21 000 0001');
  await painted(session);
  await h.saveScreenshot(session, 'profile editor 1280x860');

  // Settings: a short press on the version does nothing; holding it for two seconds offers advanced mode.
  await open(session, 'settings/');
  await session.waitForScript('the settings', `return !!${byTestId('SettingsScreen.Row.Advanced')};`, 30_000);
  await waitForText(session, 'the version', shownVersion(h.options.binary));
  await painted(session);
  await h.saveScreenshot(session, 'settings 1280x860');
  await press(session, 'SettingsScreen.Row.Advanced');
  await new Promise((resolve) => setTimeout(resolve, 2500));
  assert.equal(await session.execute(`return document.body.innerText.includes('Enter Advanced Mode?');`), false, 'a short press asks nothing');
  await hold(session, 'SettingsScreen.Row.Advanced', 2400);
  await waitForText(session, 'the advanced mode question', 'Enter Advanced Mode?');
  await press(session, 'Alert.Button.Confirm');
  await session.waitForScript('the advanced page', `return !!${byTestId('AdvancedScreen')} && location.pathname.startsWith('/advanced');`, 30_000);
  await waitForText(session, 'the current endpoints', 'Current Endpoints');

  // An endpoint typed by hand must be an https address before it can be saved; and one that is, but is not among
  // the origins the program allows, gets no signed request from the native side.
  const elsewhere = 'api.elsewhere.example/graphql';
  await retype(session, 'AdvancedScreen.Input.ApiEndpoint', `http://${elsewhere}`);
  await waitForText(session, 'the plain address refused', 'Endpoints must be HTTPS addresses.');
  assert.equal(await session.execute(`return ${byTestId('AdvancedScreen.Save')}.getAttribute('aria-disabled');`), 'true');
  await retype(session, 'AdvancedScreen.Input.ApiEndpoint', `https://${elsewhere}`);
  await session.waitForScript(
    'Save offered for an https address',
    `return !document.body.innerText.includes('Endpoints must be HTTPS addresses.') && ${byTestId('AdvancedScreen.Save')}.getAttribute('aria-disabled') === null;`,
    30_000,
  );
  await painted(session);
  await h.saveScreenshot(session, 'advanced endpoints 1280x860');
  /** @param {string} url */
  const signFor = (url) => invoke(session, 'authorization_headers', { method: 'POST', url });
  assert.deepEqual(await signFor(`https://${elsewhere}`), { ok: false, error: 'API URL is not an allowed Velkora endpoint' });
  const builtIn = await signFor(`${h.hosts.origin(h.hosts.api)}/graphql`);
  assert.equal(builtIn.ok, true, JSON.stringify(builtIn));

  // Deleting the account signs the reader out.
  await open(session, 'user/delete/');
  await press(session, 'DeleteUserScreen.Button.Delete');
  await waitForText(session, 'the deletion question', 'Delete Account?');
  await press(session, 'Alert.Button.Confirm');
  await session.waitForScript('signed out', `return location.pathname.startsWith('/signin') && !!${byTestId('DesktopBrowserSignIn')};`, 30_000);
  const status = await session.executeAsync(
    `const done = arguments[0]; window.__VELKORA_INTERNALS__.invoke('session_status', {}).then((value) => done(value), (error) => done({ error: String(error) }));`,
  );
  assert.equal(status.authenticated, false, JSON.stringify(status));
  assert.ok((await answeredOperations(h)).includes('DeleteUser'));
}, { timeoutMs: 300_000 });
