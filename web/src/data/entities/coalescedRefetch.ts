import type { ObservableQuery } from "@apollo/client";

interface Slot {
  promise: Promise<void>;
  running: boolean;
  again: boolean;
}

const slots = new WeakMap<ObservableQuery, Slot>();

/**
 * Fetches the query again on the next turn of the event loop; changes that arrive before then share that fetch,
 * and changes that arrive while it runs cost exactly one more.
 */
export function coalescedRefetch(query: ObservableQuery): Promise<void> {
  const existing = slots.get(query);
  if (existing) {
    if (existing.running) existing.again = true;
    return existing.promise;
  }
  const slot: Slot = { promise: Promise.resolve(), running: false, again: false };
  slot.promise = new Promise<void>((resolve) => setTimeout(resolve, 0))
    .then(async () => {
      slot.running = true;
      do {
        slot.again = false;
        await query.refetch();
      } while (slot.again);
    })
    .finally(() => slots.delete(query));
  slots.set(query, slot);
  return slot.promise;
}
