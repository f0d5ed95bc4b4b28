// @ts-check
// One round trip page -> native -> page for a synchronous command with a small JSON answer.
import { test } from '../../e2e/lib/runner.mjs';

const CALLS = 10_000;

test('bridge round trip of a synchronous command', async (h) => {
  h.requireProgram();
  const session = await h.launch();
  await session.waitForScript('the start page', 'return document.readyState === "complete"', 20_000);
  const figures = await session.command(
    'POST',
    '/execute/async',
    {
      script: `const [calls, done] = arguments;
        const I = window.__VELKORA_INTERNALS__;
        (async () => {
          for (let i = 0; i < 200; i++) await I.invoke('plugin:window|title');
          // The page clock ticks in whole milliseconds, so calls are timed in batches of 50, one after another.
          const batch = 50;
          const perCall = new Float64Array(calls / batch);
          for (let b = 0; b < perCall.length; b++) {
            const start = performance.now();
            for (let i = 0; i < batch; i++) await I.invoke('plugin:window|title');
            perCall[b] = (performance.now() - start) / batch;
          }
          perCall.sort();
          done({ median: perCall[Math.floor(perCall.length / 2)], p99: perCall[Math.floor(perCall.length * 0.99)] });
        })();`,
      args: [CALLS],
    },
    120_000,
  );
  console.log(
    `bridge round trip over ${CALLS} calls (per call, in batches of 50): median ${figures.median.toFixed(3)} ms, p99 ${figures.p99.toFixed(3)} ms (goal: median < 0.5 ms)`,
  );
});
