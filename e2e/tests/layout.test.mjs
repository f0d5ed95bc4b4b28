// @ts-check
// Layout and media blocks in the real program against the stand-in: a signed-in reader picks a tab of a packing
// guide and finds it still open after a reload; a guide with a callout, an accordion, columns, a timer and an
// embedded page renders, the timer counts down and the embedded page sits in a sandboxed frame.
import assert from 'node:assert/strict';
import { byTestId, painted, pageIsLive } from '../lib/page.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';

/**
 * Presses a control as a person would: brought into view first, then clicked.
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} id
 */
async function press(session, id, timeoutMs = 3_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    await session.execute(`${byTestId(id)}.scrollIntoView({ block: 'center' });`);
    try {
      await session.click(await session.find(`[data-testid="${id}"]`));
      return;
    } catch (error) {
      // A block that is laid out again (its saved state arriving) is briefly not there to be pressed; when the
      // automation still finds no point of it to press, the press goes to the control itself.
      if (!String(error).includes('not interactable')) throw error;
      if (Date.now() > deadline) {
        await session.execute(`${byTestId(id)}.click();`);
        return;
      }
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
}

const PACKING = `What goes in the bag for a weekend on the coast.

<Tabs id="packing">
<Tabs.Item label="Tent">
Pitch it above the tide line.
</Tabs.Item>
<Tabs.Item label="Stove" value="stove">
One gas canister lasts three days.
</Tabs.Item>
<Tabs.Item label="Food">
Oats, rice and dried fruit.
</Tabs.Item>
</Tabs>

<Carousel id="route">
<Carousel.Item label="Day one">
Along the estuary.
</Carousel.Item>
<Carousel.Item label="Day two">
Over the headland.
</Carousel.Item>
</Carousel>`;

const COAST = `Before you set out.

<Callout type="warning" label="Check the tide">
The causeway floods two hours before high water.
</Callout>

<Accordion id="faq">
<Accordion.Item label="Where do I park?" value="parking">
In the harbour car park.
</Accordion.Item>
<Accordion.Item label="Can I bring a dog?" value="dogs">
Yes, on a lead.
</Accordion.Item>
</Accordion>

<Columns columns={2}>
<Columns.Item>
**Morning**: walk the cliffs.
</Columns.Item>
<Columns.Item>
**Afternoon**: swim in the cove.
</Columns.Item>
</Columns>

<Carousel id="views">
<Carousel.Item label="Cliffs">
Gulls over the cliffs.
</Carousel.Item>
<Carousel.Item label="Cove">
A sandy cove.
</Carousel.Item>
</Carousel>

<Timer id="swim" label="Swim" seconds={90} />

<Embed label="Harbour webcam" url="https://velkora.com/" />`;

/**
 * A document of the writer's, open to anyone, made for this test alone.
 * @param {import('../lib/harness.mjs').Harness} h
 */
async function writeDocument(h, name, content) {
  const { id } = await h.devservice.call('POST', '/docs', { name, content, login: 'writer@velkora.test', accessScope: 'ANYONE', status: 'PUBLISHED' });
  return id;
}

/** The open tab's label and content once the tab strip is there. */
const openTab = `const tab = document.querySelector('[data-testid^="Tabs.Tab:"][aria-selected="true"]');
  const content = ${byTestId('Tabs.Content')};
  return tab && content ? { tab: tab.textContent, content: content.textContent } : null;`;

/** The current slide's dot and whether that slide is the one in view. */
const currentSlide = `const viewport = ${byTestId('Carousel.Viewport')}?.getBoundingClientRect();
  const dot = document.querySelector('[data-testid^="Carousel.Button.GoTo:"][aria-current="true"]');
  if (!viewport || !dot || viewport.width === 0) return null;
  const position = dot.getAttribute('data-testid').split(':')[1];
  const slide = document.querySelector('[data-testid="Carousel.Item:' + position + '"]');
  return { position, inView: Math.abs(slide.getBoundingClientRect().left - viewport.left) < 2 };`;

test('a signed-in reader picks a tab and a slide, reloads the guide and finds the same tab and slide', async (h) => {
  const docId = await writeDocument(h, 'Packing list', PACKING);
  const session = await signedInReader(h);

  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  const first = await session.waitForScript('the packing list with its first tab open', `return (() => { ${openTab} })();`, 60_000);
  assert.deepEqual(first, { tab: 'Tent', content: 'Pitch it above the tide line.' });

  await press(session, 'Tabs.Tab:stove');
  const chosen = await session.waitForScript('the stove tab open', `const open = (() => { ${openTab} })(); return open && open.tab === 'Stove' && open;`, 15_000);
  assert.equal(chosen.content, 'One gas canister lasts three days.');
  await press(session, 'Carousel.Button.Next');
  await session.waitForScript('the second day in view', `const slide = (() => { ${currentSlide} })(); return slide && slide.position === '1' && slide.inView;`, 15_000);

  // The choice is kept on the service as the reader's progress; once it has answered, a reload opens it again.
  await session.waitForScript(
    'the chosen tab stored',
    `const cache = JSON.parse(localStorage.getItem('apollo-cache-persist') || '{}');
     return Object.entries(cache).some(([key, value]) => key.startsWith('Interaction:') && !key.endsWith('-optimistic') &&
       value.componentId === '__velkora_runtime__' && JSON.stringify(value.content).includes('"packing":{"value":"stove"}') &&
       JSON.stringify(value.content).includes('"route":{"currentIndex":1}'));`,
    30_000,
  );
  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  const restored = await session.waitForScript('the guide again', `return (() => { ${openTab} })();`, 60_000);
  assert.deepEqual(restored, { tab: 'Stove', content: 'One gas canister lasts three days.' });
  const slide = await session.waitForScript('the second day again', `const slide = (() => { ${currentSlide} })(); return slide && slide.inView && slide;`, 15_000);
  assert.deepEqual(slide, { position: '1', inView: true });
  await painted(session);
  await h.saveScreenshot(session, 'tabs after reload');

  // A narrower and then a wider window lay the slides out again; the chosen slide stays the one in view.
  const viewportWidth = `return Math.round(${byTestId('Carousel.Viewport')}.getBoundingClientRect().width);`;
  for (const width of [720, 1280]) {
    const before = await session.execute(viewportWidth);
    await session.command('POST', '/window/rect', { width, height: 860 });
    const after = await session.waitForScript(
      `the second day in view at ${width} wide`,
      `const slide = (() => { ${currentSlide} })(); const now = (() => { ${viewportWidth} })();
       return slide && now !== ${before} && slide.position === '1' && slide.inView && now;`,
      15_000,
    );
    assert.notEqual(after, before);
    if (width === 720) await h.saveScreenshot(session, 'carousel after a resize');
  }
}, { timeoutMs: 240_000 });

test('a guide with a callout, an accordion, columns, a running timer and a sandboxed embedded page', async (h) => {
  const docId = await writeDocument(h, 'Coast walk', COAST);
  const session = await h.launch();
  await pageIsLive(session);
  await session.command('POST', '/window/rect', { width: 1280, height: 860 }).catch(() => {});

  await session.navigate(`${START}doc/desktop-route/index.html?docId=${docId}`);
  const page = await session.waitForScript(
    'the coast guide',
    `const callout = ${byTestId('Callout')};
     if (!callout || !${byTestId('Timer')}) return null;
     const items = [${byTestId('Columns.Item:0')}, ${byTestId('Columns.Item:1')}];
     const [left, right] = items.map((item) => item?.getBoundingClientRect());
     return {
       callout: [callout.getAttribute('data-type'), ${byTestId('Callout.Title')}.textContent, callout.textContent],
       panels: [...document.querySelectorAll('[data-testid^="AccordionItem.Trigger:"]')].map((b) => b.getAttribute('aria-label')),
       openPanels: document.querySelectorAll('[data-testid^="AccordionItem.Content:"]').length,
       columnsSideBySide: !!left && !!right && Math.abs(left.top - right.top) < 2 && right.left > left.right,
       columns: items.map((item) => item?.textContent),
       time: ${byTestId('Timer.Time')}.textContent,
     };`,
    60_000,
  );
  assert.deepEqual(page, {
    callout: ['warning', 'Check the tide', 'Check the tideThe causeway floods two hours before high water.'],
    panels: ['Toggle Where do I park?', 'Toggle Can I bring a dog?'],
    openPanels: 0,
    columnsSideBySide: true,
    columns: ['Morning: walk the cliffs.', 'Afternoon: swim in the cove.'],
    time: '01:30',
  });

  await press(session, 'AccordionItem.Trigger:dogs');
  const panel = await session.waitForScript('the dogs panel open', `return ${byTestId('AccordionItem.Content:dogs')}?.textContent;`, 15_000);
  assert.equal(panel, 'Yes, on a lead.');

  // The carousel pages to its second slide and the dot follows.
  await press(session, 'Carousel.Button.Next');
  const slide = await session.waitForScript(
    'the second slide in view',
    `const list = ${byTestId('Carousel.List')};
     const viewport = ${byTestId('Carousel.Viewport')}.getBoundingClientRect();
     const second = ${byTestId('Carousel.Item:1')}.getBoundingClientRect();
     return Math.abs(second.left - viewport.left) < 2 && list.scrollLeft > 0 &&
       { current: ${byTestId('Carousel.Button.GoTo:1')}.getAttribute('aria-current'), next: ${byTestId('Carousel.Button.Next')}.getAttribute('aria-disabled') ?? String(${byTestId('Carousel.Button.Next')}.disabled) };`,
    15_000,
  );
  assert.deepEqual(slide, { current: 'true', next: 'true' });

  // Scrolling the slides back by hand moves the dot back with them.
  await session.execute(`${byTestId('Carousel.List')}.scrollTo({ left: 0 });`);
  const back = await session.waitForScript(
    'the first slide current again',
    `return ${byTestId('Carousel.Button.GoTo:0')}.getAttribute('aria-current') === 'true' && ${byTestId('Carousel.Button.GoTo:1')}.getAttribute('aria-current');`,
    15_000,
  );
  assert.equal(back, 'false');

  await press(session, 'Timer.Start');
  const running = await session.waitForScript(
    'the timer counting down',
    `const time = ${byTestId('Timer.Time')}.textContent;
     return time !== '01:30' && !!${byTestId('Timer.Pause')} && time;`,
    15_000,
  );
  assert.match(running, /^01:2\d$/);

  const frame = await session.waitForScript(
    'the embedded page',
    `const frame = ${byTestId('Embed.Frame')};
     return frame && { src: frame.getAttribute('src'), sandbox: frame.getAttribute('sandbox'), title: frame.title,
       label: ${byTestId('Embed.Label')}?.textContent };`,
    15_000,
  );
  assert.deepEqual(frame, {
    src: 'https://velkora.com/',
    sandbox: 'allow-scripts allow-same-origin allow-presentation',
    title: 'Harbour webcam',
    label: 'Harbour webcam',
  });
  await painted(session);
  await h.saveScreenshot(session, 'coast guide');
}, { timeoutMs: 180_000 });
