// @ts-check
// Questions, polls and task ticks in the real program against the stand-in: a signed-in reader answers a
// question, finds it again after a reload and takes it back with "Try again"; votes and sees the shares; ticks a
// task that survives a reload and springs back when the service refuses it; and another reader sees none of it.
import assert from 'node:assert/strict';
import { pressAt as press } from '../lib/controls.mjs';
import { test } from '../lib/runner.mjs';
import { signedInReader } from '../lib/sign-in.mjs';

const START = 'app://localhost/';

const LESSON = `Thirds and halves, five minutes.

<Question.Select id="q-third" prompt="Which fraction is a third?" options={["2/4", "1/3", "3/5"]} answer="1/3" />

<Poll id="poll-feel" prompt="How did that feel?" options={["Easy", "Just right", "Hard"]} />

- [ ] Read the chapter
- [ ] Do the exercises
`;

/** @param {string} id */
const byTestId = (id) => `document.querySelector('[data-testid="${id}"]')`;

/** @param {import('../lib/webdriver.mjs').WebDriverSession} session */
const painted = (session) => session.executeAsync('const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));');

/** What the lesson shows of the reader's answers, once the question has rendered. */
const lessonState = `(() => {
  const question = ${byTestId('Question.q-third')};
  if (!question) return null;
  const rows = [...document.querySelectorAll('[data-testid^="AnswerInteraction."]:not([data-testid$=".Actions"])')].map((row) => ({ id: row.getAttribute('data-testid').slice('AnswerInteraction.'.length), text: row.textContent }));
  const tick = (n) => document.querySelector('[data-testid="task-list-checkbox-task-list-item-' + n + '"]');
  return {
    rows,
    locked: ${byTestId('Question.Option.0')}?.getAttribute('aria-disabled') === 'true',
    tryAgain: !!${byTestId('Question.TryAgain')},
    pollOptions: document.querySelectorAll('[data-testid^="Poll.Option."]').length,
    shares: [0, 1, 2].map((n) => document.querySelector('[data-testid="Poll.Share.' + n + '"]')?.textContent ?? null),
    total: ${byTestId('Poll.Total')}?.textContent ?? null,
    ticks: [1, 2].map((n) => tick(n)?.getAttribute('aria-checked') ?? null),
    tickBusy: [1, 2].some((n) => tick(n)?.hasAttribute('disabled')),
  };
})()`;

/**
 * @param {import('../lib/webdriver.mjs').WebDriverSession} session
 * @param {string} what
 * @param {string} condition a JavaScript condition over \`state\` (the lesson state)
 */
const lessonWhen = (session, what, condition, timeoutMs = 60_000) =>
  session.waitForScript(what, `const state = ${lessonState}; return state && (${condition}) ? state : null;`, timeoutMs);

/**
 * @param {import('../lib/harness.mjs').Harness} h
 * @param {string} content
 */
async function lessonDoc(h, content) {
  const seed = await h.devservice.call('GET', '/seed');
  const { id } = await h.devservice.call('POST', '/docs', { userId: seed.creator, name: 'Thirds and halves', content, accessScope: 'ANYONE', status: 'PUBLISHED' });
  return id;
}

test('a reader answers a question, finds it after a reload, takes it back with "Try again" and votes in a poll', async (h) => {
  const docId = await lessonDoc(h, LESSON);
  const session = await signedInReader(h);
  const url = `${START}doc/desktop-route/index.html?docId=${docId}`;
  await session.navigate(url);
  await lessonWhen(session, 'the lesson', 'state.rows.length === 0 && !state.locked');

  await press(session, '[data-testid="Question.Option.1"]');
  await press(session, '[data-testid="Question.Answer"]');
  const answered = await lessonWhen(session, 'the stored answer', 'state.rows.length === 1 && state.rows[0].id !== "pending"');
  assert.match(answered.rows[0].text, /Correct.*Your answer: 1/);
  assert.equal(answered.locked, true);
  await painted(session);
  await h.saveScreenshot(session, 'question answered 1280x860');

  await session.navigate(url);
  const reloaded = await lessonWhen(session, 'the answer after a reload', 'state.rows.length === 1 && state.tryAgain');
  assert.deepEqual([reloaded.rows[0].id, reloaded.locked], [answered.rows[0].id, true]);

  await press(session, '[data-testid="Question.TryAgain"]');
  await lessonWhen(session, 'the answer taken back', 'state.rows.length === 0 && !state.locked && !state.tryAgain');
  await session.waitForScript('the deletion toast', `return ${byTestId('ToastRoot.Title')}?.textContent === 'Interaction deleted' || document.body.textContent.includes('Interaction deleted');`, 15_000);
  await session.navigate(url);
  await lessonWhen(session, 'no answer after a reload', 'state.rows.length === 0 && !state.locked && state.pollOptions === 3');

  await press(session, '[data-testid="Poll.Option.1"]');
  const voted = await lessonWhen(session, 'the stored vote', 'state.total !== null && state.rows.length === 1 && state.rows[0].id !== "pending"');
  assert.deepEqual([voted.shares, voted.total], [['0% (0)', '100% (1)', '0% (0)'], 'Total votes: 1']);
  assert.match(voted.rows[0].text, /Voted for option 2/);
  await painted(session);
  await h.saveScreenshot(session, 'poll voted 1280x860');
}, { timeoutMs: 300_000 });

test('a task tick survives a reload and springs back when the service refuses it', async (h) => {
  const docId = await lessonDoc(h, LESSON);
  const session = await signedInReader(h);
  const url = `${START}doc/desktop-route/index.html?docId=${docId}`;
  await session.navigate(url);
  await lessonWhen(session, 'the lesson', 'state.ticks[0] === "false"');

  await press(session, '[data-testid="task-list-checkbox-task-list-item-1"]');
  await lessonWhen(session, 'the stored tick', 'state.ticks[0] === "true" && !state.tickBusy');
  await session.waitForScript(
    'the tick on the service',
    `const cache = JSON.parse(localStorage.getItem('apollo-cache-persist') || '{}');
     return Object.entries(cache).some(([key, value]) => key.startsWith('Interaction:') && !key.endsWith('-optimistic') && value.componentId === 'task-list-item-1');`,
    30_000,
  );
  await session.navigate(url);
  await lessonWhen(session, 'the tick after a reload', 'state.ticks[0] === "true" && state.ticks[1] === "false"');

  // The service refuses the next saves: the box shows the change at once, then returns to what is stored. The
  // page records every state the box takes, since the refusal may come back within one poll.
  await session.execute(`const box = ${byTestId('task-list-checkbox-task-list-item-1')};
    window.__tickStates = [];
    new MutationObserver(() => window.__tickStates.push(box.getAttribute('aria-checked') + (box.hasAttribute('disabled') ? ' busy' : '')))
      .observe(box, { attributes: true, attributeFilter: ['aria-checked', 'disabled'] });`);
  const [mark] = (await h.devservice.requests()).slice(-1);
  await h.devservice.call('POST', '/graphql/faults', { operationName: 'UpdateInteraction', mode: 'error', message: 'Not allowed', times: 20 });
  await press(session, '[data-testid="task-list-checkbox-task-list-item-1"]');
  await session.waitForScript('the refused tick back in place', 'const s = window.__tickStates; return s.length > 1 && s[s.length - 1] === "true" ? s : null;', 30_000);
  const refused = (await h.devservice.requests({ path: '/graphql', since: mark?.seq })).filter((r) => r.operationName === 'UpdateInteraction');
  assert.ok(refused.length > 0, 'no save reached the service');
  const states = await session.execute('return window.__tickStates');
  assert.ok(states.includes('false busy'), JSON.stringify(states));
  await h.devservice.call('DELETE', '/graphql/faults');
  await painted(session);
  await h.saveScreenshot(session, 'task tick refused 1280x860');
  await session.navigate(url);
  await lessonWhen(session, 'the stored tick after the refusal', 'state.ticks[0] === "true"');
}, { timeoutMs: 240_000 });

test('another reader of the same lesson sees none of the first reader\'s answers', async (h) => {
  const docId = await lessonDoc(h, LESSON);
  const url = `${START}doc/desktop-route/index.html?docId=${docId}`;
  const first = await signedInReader(h);
  await first.navigate(url);
  await lessonWhen(first, 'the lesson', 'state.rows.length === 0');
  await press(first, '[data-testid="Question.Option.0"]');
  await press(first, '[data-testid="Question.Answer"]');
  await lessonWhen(first, 'the first reader\'s answer', 'state.rows.length === 1 && state.rows[0].id !== "pending"');
  await press(first, '[data-testid="Poll.Option.2"]');
  await lessonWhen(first, 'the first reader\'s vote', 'state.rows.length === 2 && state.rows.every((row) => row.id !== "pending")');
  await first.close();

  const { accounts } = await h.devservice.call('GET', '/accounts');
  const other = accounts.find((/** @type {{ login: string, sub: string }} */ account) => account.sub !== h.testAccount.sub);
  const second = await signedInReader(h, { login: { login: other.login, password: h.password }, account: other });
  await second.navigate(url);
  const seen = await lessonWhen(second, 'the lesson for another reader', 'state.pollOptions === 3');
  assert.deepEqual([seen.rows, seen.locked, seen.tryAgain, seen.total], [[], false, false, null]);
  await painted(second);
  await h.saveScreenshot(second, 'another reader 1280x860');
}, { timeoutMs: 300_000 });
