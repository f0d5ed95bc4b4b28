// Saves run strictly one after the other: each waits for the one in flight, whatever its outcome.

export interface SaveQueue {
  run<T>(save: () => Promise<T>): Promise<T>;
  /** Resolves once no save is in flight, waiting again for one that starts meanwhile. */
  waitForSave(): Promise<void>;
  readonly busy: boolean;
}

export function createSaveQueue(): SaveQueue {
  let tail: Promise<void> = Promise.resolve();
  let pending = 0;
  return {
    run<T>(save: () => Promise<T>): Promise<T> {
      pending += 1;
      const result = tail.then(save);
      const settled = () => {
        pending -= 1;
      };
      tail = result.then(settled, settled);
      return result;
    },
    async waitForSave(): Promise<void> {
      while (pending > 0) await tail;
    },
    get busy() {
      return pending > 0;
    },
  };
}
