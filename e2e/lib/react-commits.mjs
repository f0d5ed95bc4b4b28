// @ts-check
// How often React commits while a page is left alone. Every React root of the page is found through the fiber
// its container element carries, and the root's `current` fiber, which React replaces exactly once per commit, is
// watched for the span; the watch is taken off again afterwards. This works on the production build the program
// serves, with nothing installed before the page loads.

const COUNT_COMMITS = `const [ms, done] = [arguments[0], arguments[arguments.length - 1]];
  const roots = new Set();
  for (const node of [document, ...document.querySelectorAll('*')]) {
    for (const key of Object.keys(node)) {
      if (key.startsWith('__reactContainer$') && node[key] && node[key].stateNode) roots.add(node[key].stateNode);
    }
  }
  let commits = 0;
  const watched = [...roots].map((root) => {
    let current = root.current;
    Object.defineProperty(root, 'current', {
      configurable: true,
      enumerable: true,
      get: () => current,
      set: (next) => { current = next; commits++; },
    });
    return () => { delete root.current; root.current = current; };
  });
  setTimeout(() => {
    watched.forEach((unwatch) => unwatch());
    done({ roots: watched.length, commits });
  }, ms);`;

/**
 * The React commits of the page while it sits idle for `ms` milliseconds, and how many React roots it has.
 * @param {import('./webdriver.mjs').WebDriverSession} session
 * @param {number} ms
 * @returns {Promise<{ roots: number, commits: number }>}
 */
export const idleCommits = (session, ms) => session.executeAsync(COUNT_COMMITS, ms);
