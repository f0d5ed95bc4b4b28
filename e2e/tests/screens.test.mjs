// @ts-check
// Screens as a person meets them, with the real pointer and keyboard: the docs screen lists the viewer's
// documents; the reader follows its author, opens the comments in its side panel without moving the document and
// gives the focus back when they close; the search field stays put while results change; the plans have a way
// back; card fields format what is typed; a toast leaves the screen header free; the sidebar toggle's tooltip
// does not stay over the drawer it opened.
import assert from 'node:assert/strict';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { Person } from '../lib/person.mjs';
import { test } from '../lib/runner.mjs';
import { signInThroughBrowser } from '../lib/sign-in.mjs';

const START = 'app://localhost/';
/** @param {string} id */
const css = (id) => `[data-testid="${id}"]`;

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} path
 */
async function open(session, path) {
  await session.navigate(`${START}${path}`);
  await pageIsLive(session);
}

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {number} width
 * @param {number} height
 */
const resize = (session, width, height) => session.command('POST', '/window/rect', { width, height }).catch(() => {});

/** Where the reader's title is and how far its document is scrolled. */
const READER_PLACE = `const title = ${byTestId('DocDetailScreen.Title')};
  if (!title) return null;
  let scroller = title.parentElement;
  while (scroller && !(scroller.scrollHeight > scroller.clientHeight && /(auto|scroll)/.test(getComputedStyle(scroller).overflowY))) scroller = scroller.parentElement;
  const r = title.getBoundingClientRect();
  return { x: Math.round(r.left), width: Math.round(r.width), scrolled: scroller ? Math.round(scroller.scrollTop) : 0 };`;

test('signed in, as a person: the docs screen, following from the reader, comments in the side panel, a still search field, a way back from the plans, formatted card fields, toasts and tooltips clear of what they would cover', async (h) => {
  const seed = await h.devservice.call('GET', '/seed');
  const session = await h.launch();
  await pageIsLive(session);
  await resize(session, 1280, 860);
  await signInThroughBrowser(h, session);

  // The docs screen lists the viewer's documents.
  await open(session, 'docs/index.html');
  await session.waitForScript('the viewer\'s documents on the docs screen', `return !!${byTestId(`UserDocsScreen.DocItem:${seed.docs.notes}`)};`, 60_000);
  await painted(session);
  await h.saveScreenshot(session, 'screens docs');

  // The reader of someone else's document: follow its author by a real click.
  await open(session, 'doc/desktop-route/index.html?docId=doc_pasta');
  await session.waitForScript('the pasta recipe', `return !!${byTestId('DocDetailActionsPanel')} && !!document.querySelector('${css('DocDetailActionsPanel')} ${css('FollowButton')}');`, 60_000);
  const person = await Person.at(h, session);
  const follow = `${css('DocDetailActionsPanel')} ${css('FollowButton')}`;
  const label = () => session.execute(`return document.querySelector('${follow}').textContent;`);
  const before = await label();
  await person.click(follow);
  const flipped = before === 'Follow' ? 'Following' : 'Follow';
  await session.waitForScript(`"${flipped}" in the reader`, `return document.querySelector('${follow}').textContent === '${flipped}';`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'screens reader follow');

  // Comments open in the side panel: the document keeps its width and where it was scrolled to.
  await person.wheel(3, css('DocDetailScreen.Title'));
  // Settled: the same place for 400 ms (the wheel scrolls smoothly).
  const placed = await session.waitForScript(
    'the document scrolled and still',
    `const p = (() => { ${READER_PLACE} })(); const seen = window.__readerPlace;
     if (!p || !seen || seen.scrolled !== p.scrolled) { window.__readerPlace = { scrolled: p && p.scrolled, since: Date.now() }; return null; }
     return p.scrolled > 0 && Date.now() - seen.since >= 400 ? p : null;`,
    10_000,
  );
  await person.click(css('DocDetailScreen.CommentCount'));
  await session.waitForScript('the comments in the side panel', `return !!document.querySelector('${css('DocDetailScreen.SidePanel')} ${css('DocDetailScreen.CommentsPanel')}');`, 15_000);
  assert.match(await session.execute('return location.pathname;'), /\/comments\/?$/);
  assert.deepEqual(await session.execute(READER_PLACE), placed);
  await painted(session);
  await h.saveScreenshot(session, 'screens reader comments docked');
  await person.click(css('DocDetailScreen.CommentsClose'));
  await session.waitForScript('the actions back in the side panel', `return !!${byTestId('DocDetailActionsPanel')};`, 15_000);
  assert.equal((await person.focused())?.testId, 'DocDetailScreen.CommentCount');
  assert.deepEqual(await session.execute(READER_PLACE), placed);

  // Leave the author as the seed had them.
  await session.click(await session.find(follow));
  await session.waitForScript(`"${before}" again`, `return document.querySelector('${follow}').textContent === '${before}';`, 15_000);

  // The reader's own document: Edit is the view/edit toggle's button.
  await open(session, `doc/desktop-route/index.html?docId=${seed.docs.notes}`);
  await session.waitForScript('the edit button', `return ${byTestId('DocModeToggle.Edit')}?.getAttribute('role') === 'button';`, 60_000);
  assert.equal(await session.execute(`return ${byTestId('DocDetailScreen.Edit')} === null;`), true);

  // A toast rises at the bottom, clear of the header.
  await session.click(await session.find(css('ExportMenu.Trigger')));
  await session.click(await session.find(css('ExportMenu.ShareLink')));
  await session.click(await session.find(css('ShareMenu.CopyLink')));
  const toast = await session.waitForScript(
    'the "Link copied" toast',
    `const t = ${byTestId('ToastRoot.Toast')}; if (!t || !t.textContent.includes('Link copied') || ${byTestId('ToastRoot')}.getAttribute('aria-hidden') === 'true') return null;
     const r = t.getBoundingClientRect(); const edit = ${byTestId('DocModeToggle')}.getBoundingClientRect();
     // Settled where it slides to: the same place for 300 ms.
     const seen = window.__toastPlace;
     if (!seen || seen.top !== r.top) { window.__toastPlace = { top: r.top, since: Date.now() }; return null; }
     return Date.now() - seen.since >= 300 ? { top: r.top, bottom: r.bottom, height: innerHeight, headerBottom: edit.bottom } : null;`,
    15_000,
  );
  assert.ok(toast.top > toast.headerBottom && toast.bottom <= toast.height, JSON.stringify(toast));
  await painted(session);
  await h.saveScreenshot(session, 'screens toast');

  // The search field stays where it is while the results change under it.
  await open(session, 'library/index.html');
  await person.calibrate();
  // The page's first opening of the search eases in, as every later one does.
  await session.execute(
    `window.__searchEased = false;
     document.addEventListener('transitionrun', (e) => { if (e.target.closest?.('[role="dialog"]')) window.__searchEased = true; }, true);`,
  );
  await person.press('ctrl+k');
  await session.waitForScript('the search field', 'return document.activeElement?.id === "document-search-input";', 15_000);
  await session.waitForScript('the search easing in', 'return window.__searchEased || null;', 10_000);
  const field = '#document-search-input';
  // Where the field rests once the dialog has eased in and nothing moves it for 300 ms (a loaded machine may draw
  // no frame of the easing for that long).
  const at = () =>
    session.waitForScript(
      'the search field at rest',
      `const y = Math.round(document.querySelector('${field}').getBoundingClientRect().top); const seen = window.__fieldPlace;
       if (document.getAnimations().some((a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime !== Infinity)) { window.__fieldPlace = undefined; return null; }
       if (!seen || seen.y !== y) { window.__fieldPlace = { y, since: Date.now() }; return null; }
       return Date.now() - seen.since >= 300 ? y : null;`,
      10_000,
    );
  const first = await at();
  await person.type('reading');
  await session.waitForScript('results for "reading"', `return !!document.querySelector('[data-testid^="DocumentSearch.Item:"]');`, 30_000);
  assert.equal(await at(), first);
  await person.type('zzzz');
  await session.waitForScript('no more results', `return document.getElementById('document-search-input').value === 'readingzzzz';`, 10_000);
  await painted(session);
  assert.equal(await at(), first);
  await h.saveScreenshot(session, 'screens search');
  await person.press('Escape');

  // The plans, reached from the account hub, keep the app's frame: a Back button, and Escape or Alt+Left lead back.
  const toPlans = async () => {
    await session.waitForScript('the hub\'s plans row', `return !!${byTestId('ViewerAccountScreen.Row.Subscribe')};`, 60_000);
    await session.click(await session.find(css('ViewerAccountScreen.Row.Subscribe')));
    await session.waitForScript('the plans', `return !!${byTestId('SubscribeScreen.Plan:company.Action')};`, 60_000);
  };
  await open(session, 'account/index.html');
  await toPlans();
  await session.waitForScript('Back offered', `return ${byTestId('AppLayout.Back')}?.getAttribute('aria-disabled') !== 'true';`, 10_000);
  const company = await session.execute(
    `const list = ${byTestId('SubscribeScreen.Plan:company.Inclusions')}.getBoundingClientRect();
     const action = ${byTestId('SubscribeScreen.Plan:company.Action')}.getBoundingClientRect();
     return { listBottom: list.bottom, actionTop: action.top };`,
  );
  assert.ok(company.listBottom <= company.actionTop, JSON.stringify(company));
  await painted(session);
  await h.saveScreenshot(session, 'screens plans');
  await person.calibrate();
  await person.press('Escape');
  await session.waitForScript('back on the account hub', 'return /\\/account\\//.test(location.pathname);', 15_000);
  await toPlans();
  await person.press('alt+Left');
  await session.waitForScript('back on the account hub by Alt+Left', 'return /\\/account\\//.test(location.pathname);', 15_000);

  // The account hub: the name as the card's title, "Edit account" below; the account menu leads there.
  await session.click(await session.find(css('Header.UserNavItem')));
  await session.click(await session.find(css('Header.UserNavItem.Account')));
  const card = await session.waitForScript('the account hub card', `const row = ${byTestId('ViewerAccountScreen.Row.UpdateUser')}; return row && ${byTestId('ViewerAccountScreen.Name')} ? { name: ${byTestId('ViewerAccountScreen.Name')}.textContent, text: row.textContent } : null;`, 60_000);
  assert.ok(card.name.length > 0 && card.name !== 'Edit account', JSON.stringify(card));
  assert.ok(card.text.endsWith('Edit account') || card.text.includes(`${card.name}Edit account`), JSON.stringify(card));
  await painted(session);
  await h.saveScreenshot(session, 'screens account hub');

  // Cards and payouts keep their title when empty; the card fields format what is typed.
  await open(session, 'cards/index.html');
  await session.waitForScript('the cards title', `return ${byTestId('NavBar.Title')}?.textContent === 'Payment methods';`, 60_000);
  await open(session, 'card/create/index.html');
  await session.waitForScript('the card number field', `return !!${byTestId('CardField.cardNumber')};`, 60_000);
  await person.calibrate();
  await person.click(css('CardField.cardNumber'));
  await person.type('4242424242424242', { delayMs: 80 });
  await person.click(css('CardField.cardExpiry'));
  await person.type('1230', { delayMs: 80 });
  // The keys reach the page after xdotool returns: the fields are read once the last one has landed.
  const fields = `[${byTestId('CardField.cardNumber')}.value, ${byTestId('CardField.cardExpiry')}.value]`;
  await session.waitForScript('the formatted card fields', `const v = ${fields}; return v[0] === '4242 4242 4242 4242' && v[1] === '12 / 30';`, 15_000).catch(() => null);
  assert.deepEqual(await session.execute(`return ${fields};`), ['4242 4242 4242 4242', '12 / 30']);
  await painted(session);
  await h.saveScreenshot(session, 'screens card fields');

  // In a narrow window the comments are a sheet; Escape closes it and the focus goes back to its opener.
  await open(session, 'doc/desktop-route/index.html?docId=doc_pasta');
  await session.waitForScript('the pasta recipe again', `return !!${byTestId('DocDetailScreen.CommentCount')};`, 60_000);
  await resize(session, 900, 800);
  await session.waitForScript('the narrow reader', 'return innerWidth < 1024;', 10_000);
  await person.calibrate();
  await session.execute(`${byTestId('DocDetailScreen.Title')}.scrollIntoView({ block: 'start' });`);
  await session.waitForScript('the comments button in view', `const r = ${byTestId('DocDetailScreen.CommentCount')}?.getBoundingClientRect(); return !!r && r.top >= 0 && r.bottom <= innerHeight;`, 10_000);
  await person.click(css('DocDetailScreen.CommentCount'));
  await session.waitForScript('the comments sheet', `return !!document.querySelector('[role="dialog"] ${css('DocDetailScreen.CommentsPanel')}');`, 15_000);
  await painted(session);
  await h.saveScreenshot(session, 'screens reader comments sheet');
  await person.press('Escape');
  await session.waitForScript('the sheet closed', 'return !document.querySelector(\'[role="dialog"]\');', 15_000);
  await session.waitForScript('the focus back on the comments button', `return document.activeElement === ${byTestId('DocDetailScreen.CommentCount')};`, 5_000);
  assert.equal((await person.focused())?.testId, 'DocDetailScreen.CommentCount');

  // At 640 x 640 the sidebar toggle's tooltip does not stay over the drawer it opened.
  await resize(session, 640, 640);
  await session.waitForScript('the small window', 'return innerWidth <= 640;', 10_000);
  await open(session, 'library/index.html');
  await person.calibrate();
  await person.moveTo(css('AppLayout.SidebarToggle'));
  await session.waitForScript('the toggle\'s tooltip', 'return !!document.querySelector(\'[role="tooltip"]\');', 10_000).catch(() => null);
  await person.click(css('AppLayout.SidebarToggle'));
  await session.waitForScript('the drawer', `return ${byTestId('AppLayout.Drawer.Sidebar')}?.getAttribute('role') === 'dialog';`, 10_000);
  // Longer than the tooltip's delay, so that a label coming back would be seen.
  await session.executeAsync('const done = arguments[0]; setTimeout(() => done(true), 800);');
  const tooltip = await session.execute(
    `const tip = document.querySelector('[role="tooltip"]');
     if (!tip) return null;
     const r = tip.getBoundingClientRect(), s = getComputedStyle(tip);
     return r.width > 0 && s.visibility !== 'hidden' && Number(s.opacity) > 0.05 ? tip.textContent : null;`,
  );
  assert.equal(tooltip, null);
  await painted(session);
  await h.saveScreenshot(session, 'screens drawer at 640');
}, { timeoutMs: 420_000 });
