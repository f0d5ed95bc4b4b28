// @ts-check
// Organizations and projects in the real program against the stand-in: the organization wizard, a project made
// with a member, text and file sources (the file kept private), a project editor who may not change the project,
// and an invitation by e-mail that its addressee accepts.
import assert from 'node:assert/strict';
import { fieldOf, press as pressControl, typeInto } from '../lib/controls.mjs';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { waitFor } from '../lib/processes.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader as signedIn } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
const WREN = { sub: 'user-writer', login: 'writer@velkora.test' };
// An address of Wren's that the service does not know, so the search offers it as an invitation.
const WREN_AT_HOME = 'wren.at.home@example.com';
const SPRING_LAUNCH = 'proj_launch';

/** @param {string} text */
const pageText = (text) => `return document.body.textContent.includes(${JSON.stringify(text)});`;

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} path
 */
async function open(session, path) {
  await session.navigate(`${START}${path}`);
  await pageIsLive(session);
}

/** Presses a control once it can be pressed. @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id */
const press = (session, id) => pressControl(session, id, { enabled: true });

/** Types into the text field of the control with a test id. @param {import('../lib/webdriver.mjs').WebDriverSession} session @param {string} id @param {string} text */
const type = (session, id, text) => typeInto(session, fieldOf(id), text);

/**
 * The GraphQL operations the stand-in has answered, by name.
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {string} operationName
 */
const answeredCount = async (h, operationName) =>
  (await h.devservice.requests({ path: '/graphql' })).filter((r) => /** @type {{ operationName?: string }} */ (r).operationName === operationName && r.status !== undefined).length;

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} prefix
 */
const idsWith = (session, prefix) =>
  session.execute(`return [...document.querySelectorAll('[data-testid^="${prefix}"]')].map((e) => e.getAttribute('data-testid').slice(${prefix.length}));`);

test('organizations: creates one in the wizard, then a project with a member, and adds a text and a private file source', async (h) => {
  const session = await signedIn(h);

  await open(session, 'organization/create/index.html');
  await session.waitForScript('the wizard', `return !!${byTestId('OrganizationForm.Input.Name')};`, 60_000);
  assert.equal(await session.execute(`return ${byTestId('NavBar.Submit')}.textContent;`), 'Save', 'creating shows only the first step, so it saves');
  await type(session, 'OrganizationForm.Input.Name', 'Northwind Crafts');
  await type(session, 'OrganizationForm.Input.Username', 'north wind');
  await session.waitForScript('the username without spaces', `return ${byTestId('OrganizationForm.Input.Username')}.querySelector('input')?.value === 'northwind' || ${byTestId('OrganizationForm.Input.Username')}.value === 'northwind';`, 30_000);
  await painted(session);
  await h.saveScreenshot(session, 'organization wizard');
  await press(session, 'NavBar.Submit');
  await session.waitForScript('the success card', `return !!${byTestId('CreateOrganizationScreen.Card.Success')};`, 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'organization created');

  // The new organization is now the selected account, so the project is made in it.
  await open(session, 'project/create/index.html');
  await type(session, 'ProjectForm.Input.Name', 'Autumn fair');
  await type(session, 'ProjectForm.MemberSearch', 'wren');
  await press(session, `ProjectForm.MemberPicker.User:${WREN.sub}.Add`);
  await session.waitForScript('Wren among the members', `return !!${byTestId(`ProjectForm.Member:${WREN.sub}`)};`, 30_000);
  await painted(session);
  await h.saveScreenshot(session, 'project members');
  await press(session, 'ProjectForm.NavBar.Save');
  const projectId = await session.waitForScript('the new project', `return !!${byTestId('ProjectDetailScreen')} && new URLSearchParams(location.search).get('projectId');`, 60_000);
  assert.equal(await answeredCount(h, 'CreateProject'), 1);
  assert.equal(await answeredCount(h, 'CreateShare'), 1);
  await session.waitForScript('the empty docs tab', pageText('No docs yet'), 60_000);

  await press(session, 'ProjectDetail.Tab.sources');
  await press(session, 'ProjectDetail.Source.Add');
  await type(session, 'ProjectDetail.Source.Title', 'Tone');
  await type(session, 'ProjectDetail.Source.Content', 'Warm, short, and concrete.');
  await press(session, 'ProjectDetail.Source.AddText');
  await session.waitForScript('the text source', pageText('Warm, short, and concrete.'), 60_000);

  // A Markdown file that the web view gives no type: it is taken by its extension.
  await press(session, 'ProjectDetail.Source.Add');
  await session.waitForScript('the source sheet', `return !!${byTestId('ProjectDetail.Source.File')};`, 30_000);
  await session.execute(`const input = ${byTestId('ProjectDetail.Source.File')};
    const files = new DataTransfer();
    files.items.add(new File(['# Fair notes\\n\\nStalls open at nine.'], 'fair-notes.md', { type: '' }));
    input.files = files.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));`);
  await session.waitForScript('the file source', pageText('fair-notes.md'), 60_000);
  await session.waitForScript('its summary read from the file', pageText('Stalls open at nine.'), 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'project sources');

  const put = (await h.devservice.requests()).find((r) => r.method === 'PUT' && r.path.startsWith('/uploads/'));
  assert.ok(put, 'the file went to the object store');
  const apiOrigin = h.hosts.origin(h.hosts.api);
  const plain = await session.executeAsync(`const done = arguments[0];
    fetch(${JSON.stringify(`${apiOrigin}${put.path}`)}).then((r) => done(r.status), (e) => done(String(e)));`);
  assert.equal(plain, 403, 'the plain address of a source file is refused');
  assert.ok(typeof projectId === 'string' && projectId.length > 0);
}, { timeoutMs: 360_000 });

test('organizations: a project editor sees the tabs but may not change the project: the stand-in refuses and the form says so', async (h) => {
  const session = await signedIn(h);
  await open(session, `project/desktop-route/index.html?projectId=${SPRING_LAUNCH}`);
  await session.waitForScript('the project docs', `return !!${byTestId('ProjectDetail.DocItem:doc_launch')};`, 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'project detail docs');
  await press(session, 'ProjectDetail.Tab.context');
  await session.waitForScript('the context', pageText('The launch is on 1 April'), 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'project detail context');
  await press(session, 'ProjectDetail.Tab.sources');
  await session.waitForScript('the sources', pageText('Brand voice'), 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'project detail sources');

  await open(session, `project/desktop-route/update/index.html?projectId=${SPRING_LAUNCH}`);
  await session.waitForScript('the members', `return !!${byTestId('ProjectForm.Member:user_anacosta')};`, 60_000);
  assert.deepEqual(
    await session.execute(`return [!!${byTestId('ProjectForm.MemberPicker')}, !!document.querySelector('[data-testid^="ProjectForm.MemberRole:"]')];`),
    [false, false],
    'someone who does not manage gets no people search and no role choices',
  );
  await type(session, 'ProjectForm.Input.Name', ' renamed');
  await press(session, 'ProjectForm.NavBar.Save');
  const shown = await session.waitForScript('the refusal', `return ${byTestId('ProjectForm.Error')}?.textContent || null;`, 60_000);
  assert.equal(shown, 'Not allowed');
  await painted(session);
  await h.saveScreenshot(session, 'project change refused');
}, { timeoutMs: 300_000 });

test('organizations: an invitation by e-mail is pending until its addressee accepts it, then they are a member and find the project', async (h) => {
  const session = await signedIn(h);
  await open(session, 'project/create/index.html');
  await type(session, 'ProjectForm.Input.Name', 'Book club');
  await type(session, 'ProjectForm.MemberSearch', WREN_AT_HOME);
  await press(session, `ProjectForm.MemberPicker.Direct:manual:email:${WREN_AT_HOME}.Add`);
  await press(session, 'ProjectForm.NavBar.Save');
  const projectId = await session.waitForScript('the new project', `return !!${byTestId('ProjectDetailScreen')} && new URLSearchParams(location.search).get('projectId');`, 60_000);

  const edit = `project/desktop-route/update/index.html?projectId=${projectId}`;
  await open(session, edit);
  const invitations = await waitFor('the pending invitation', async () => {
    // Each row's own button carries the row's id followed by ".Add".
    const ids = (await idsWith(session, 'ProjectForm.MemberPicker.Selected:')).filter((/** @type {string} */ id) => !id.endsWith('.Add'));
    return ids.length > 0 ? ids : undefined;
  }, { timeoutMs: 60_000 });
  assert.equal(invitations.length, 1);
  await painted(session);
  await h.saveScreenshot(session, 'invitation pending');

  await h.devservice.call('POST', '/invitations/accept', { shareId: invitations[0], login: WREN.login });
  await open(session, edit);
  await session.waitForScript('Wren as a member', `return !!${byTestId(`ProjectForm.Member:${WREN.sub}`)} && !document.querySelector('[data-testid^="ProjectForm.MemberPicker.Selected:"]');`, 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'invitation accepted');
  await session.close();

  const wren = await signedIn(h, { login: { login: WREN.login, password: h.password }, account: WREN });
  await open(wren, 'projects/index.html');
  await wren.waitForScript('the project in Wren\'s list', `return !!${byTestId(`ProjectsScreen.ProjectItem:${projectId}`)};`, 60_000);
  await painted(wren);
  await h.saveScreenshot(wren, 'invitee projects');
}, { timeoutMs: 360_000 });

test('organizations: the organization hub leads to its editor with prices in the chosen currency, payouts and settings, and switches accounts; the invite screen copies the product link', async (h) => {
  const session = await signedIn(h, { login: { login: WREN.login, password: h.password }, account: WREN });
  // The currency chosen on this device; the organization's prices are shown in it.
  await session.execute(`localStorage.setItem('currency', JSON.stringify('EUR'));`);
  await open(session, 'organization/desktop-route/account/index.html?userId=studio');
  await session.waitForScript('the organization card', `const card = ${byTestId('OrganizationAccountScreen.Card')}; return !!card && card.textContent.includes('Velkora Studio') && card.textContent.includes('@studio');`, 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'organization hub');

  await press(session, 'OrganizationAccountScreen.Row.SwitchUser');
  await session.waitForScript('the accounts sheet', `return !!${byTestId('ProfileMenu.Item.User:0')} && ${byTestId('ProfileMenu.Item.User:0')}.textContent.includes('studio');`, 30_000);
  await painted(session);
  await h.saveScreenshot(session, 'organization switch account');
  await press(session, 'Menu.Cancel');
  await session.waitForScript('the sheet closed', `return !${byTestId('ProfileMenu.Item.User:0')};`, 30_000);

  await press(session, 'OrganizationAccountScreen.Row.UserPayouts');
  await session.waitForScript('the payouts of the organization', `return !!${byTestId('UserPayoutsScreen')} && new URLSearchParams(location.search).get('userId') === 'studio';`, 60_000);
  await open(session, 'organization/desktop-route/account/index.html?userId=studio');
  await session.waitForScript('the organization card once more', `return !!${byTestId('OrganizationAccountScreen.Card')};`, 60_000);
  await press(session, 'OrganizationAccountScreen.Row.Settings');
  await session.waitForScript('the settings', `return !!${byTestId('SettingsScreen')};`, 60_000);
  await open(session, 'organization/desktop-route/account/index.html?userId=studio');
  await session.waitForScript('the organization card again', `return !!${byTestId('OrganizationAccountScreen.Card')};`, 60_000);
  await press(session, 'OrganizationAccountScreen.Row.UpdateOrganization');
  await session.waitForScript('the organization editor', `return !!${byTestId('OrganizationWizard.Steps.Item.Pricing')} && new URLSearchParams(location.search).get('userId') === 'studio';`, 60_000);
  await press(session, 'OrganizationWizard.Steps.Item.Pricing');
  const prices = await session.waitForScript('the price choices', `const select = document.querySelector('[data-testid="OrganizationForm.Dropdown.SubscriptionPrice"] select, select[data-testid="OrganizationForm.Dropdown.SubscriptionPrice"]'); const labels = select ? [...select.options].map((o) => o.textContent) : [];
    // The stored currency is read a moment after the page starts; until then the prices are in USD.
    return labels.length > 1 && labels.slice(1).every((label) => / EUR$/.test(label)) && labels;`, 60_000);
  assert.equal(prices[0], 'Free');
  assert.ok(prices.slice(1).every((/** @type {string} */ label) => / EUR$/.test(label)), prices.join(', '));
  await painted(session);
  await h.saveScreenshot(session, 'organization prices in euros');

  await open(session, 'invite/index.html');
  await session.waitForScript('the invite screen', `return !!${byTestId('InviteUsersScreen.ShareLink')};`, 60_000);
  await press(session, 'InviteUsersScreen.ShareLink');
  const toast = await session.waitForScript('what sharing the link says', `return ${byTestId('ToastRoot.Title')}?.textContent || null;`, 30_000);
  assert.equal(toast, 'Link copied');
  await painted(session);
  await h.saveScreenshot(session, 'invite link copied');
  await press(session, 'InviteUsersScreen.Close');
  await session.waitForScript('back on the account', `return !!${byTestId('ViewerAccountScreen')};`, 60_000);
}, { timeoutMs: 300_000 });
