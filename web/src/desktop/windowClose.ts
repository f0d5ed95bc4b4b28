// The shell lets the page finish what it must not lose before it closes the window (its button, Close Window,
// Quit): it awaits the hook below, then asks the page's before-unload handlers, which ask the person when
// something is still unsaved. The hook answers within a bound, so that a service that does not answer leads to
// that question rather than to a window that will not close.

export const WINDOW_CLOSE_WAIT_MS = 2500;

type CloseTask = () => Promise<unknown>;

const tasks = new Set<CloseTask>();

declare global {
  interface Window {
    __velkoraBeforeClose?: () => Promise<void>;
  }
}

function finishAll(): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const bound = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, WINDOW_CLOSE_WAIT_MS);
  });
  const finished = Promise.allSettled([...tasks].map((task) => task())).then(() => undefined);
  return Promise.race([finished, bound]).finally(() => clearTimeout(timer));
}

/** Runs `task` (and waits for it, within the bound) before the window closes, until the returned function is called. */
export function finishBeforeWindowCloses(task: CloseTask): () => void {
  tasks.add(task);
  if (typeof window !== "undefined") window.__velkoraBeforeClose = finishAll;
  return () => {
    tasks.delete(task);
  };
}
