import { pageIsLive } from '../lib/page.mjs';
import { test } from '../lib/runner.mjs';
test('scratch switch look', async (h) => {
  const session = await h.launch();
  await session.navigate('app://localhost/settings/');
  await pageIsLive(session);
  await session.waitForScript('switch', 'return !!document.querySelector(\'[data-testid="SettingsScreen.SingleKeyShortcuts"]\');', 30_000);
  await h.saveScreenshot(session, 'switch-on');
  await session.click(await session.find('[data-testid="SettingsScreen.SingleKeyShortcuts"]'));
  await new Promise((r) => setTimeout(r, 600));
  await h.saveScreenshot(session, 'switch-off');
  console.log(await session.execute('const s=document.querySelector(\'[data-testid="SettingsScreen.SingleKeyShortcuts"]\'); const r=s.getBoundingClientRect(); const t=s.firstElementChild.getBoundingClientRect(); return JSON.stringify({r,t,bg:getComputedStyle(s).backgroundColor, tb:getComputedStyle(s.firstElementChild).backgroundColor, html:s.outerHTML.slice(0,400)});'));
});
