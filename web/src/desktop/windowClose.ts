// The shell lets the page finish what it must not lose before it closes the window (its button, Close Window,
// Quit): it awaits the hook below, then asks the page's before-unload handlers, which ask the person when
// something is still unsaved. The hook answers within a bound, so that a service that does not answer leads to
// that question rather than to a window that will not close.

export const WINDOW_CLOSE_WAIT_MS = 2500;

type CloseTask = () => Promise<unknown>;

const tasks = new Set<CloseTask>();
// Steps that keep what the tasks brought in (the stored cache): they run once the tasks are done or the bound passed.
const lastSteps = new Set<CloseTask>();

declare global {
  interface Window {
    __velkoraBeforeClose?: () => Promise<void>;
  }
}

const settle = (group: Set<CloseTask>) => Promise.allSettled([...group].map((task) => task())).then(() => undefined);

function finishAll(): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const bound = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, WINDOW_CLOSE_WAIT_MS);
  });
  return Promise.race([settle(tasks), bound])
    .finally(() => clearTimeout(timer))
    .then(() => settle(lastSteps));
}

function register(group: Set<CloseTask>, task: CloseTask): () => void {
  group.add(task);
  if (typeof window !== "undefined") window.__velkoraBeforeClose = finishAll;
  return () => {
    group.delete(task);
  };
}

/** Runs `task` (and waits for it, within the bound) before the window closes, until the returned function is called. */
export function finishBeforeWindowCloses(task: CloseTask): () => void {
  return register(tasks, task);
}

/** Runs `step` before the window closes, after the tasks above (or their bound), until the returned function is called. */
export function keepBeforeWindowCloses(step: CloseTask): () => void {
  return register(lastSteps, step);
}
