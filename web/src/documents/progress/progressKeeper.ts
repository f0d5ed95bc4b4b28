import type { DocumentFormStore } from "@/documents/form/formStore";
import {
  CACHE_WRITE_DELAY_MS,
  createEmptyRecord,
  foldFormValues,
  isUnsavedId,
  newerRecord,
  PROGRESS_COMPONENT_ID,
  progressRetryDelay,
  progressSaveDelay,
  readDocRuntimeRecord,
  sameRecordContent,
  type DocRuntimeRecord,
  type ProgressInteraction,
} from "./docRuntimeRecord";
import type { DocumentProgressPersistence } from "./progressPersistence";

// Keeps one document's progress record: local changes, the server's copy, and the batched saves. Saves run one at
// a time on one promise chain; a failed save is tried again by the timer, later after each failure in a row.

export type RecordUpdate = DocRuntimeRecord | ((record: DocRuntimeRecord) => DocRuntimeRecord);

export interface ProgressKeeperConfig {
  enabled: boolean;
  persistence: DocumentProgressPersistence | null;
  formStore: DocumentFormStore | null;
}

export function createProgressKeeper(docId: string | null, serverCopy: ProgressInteraction | null, now: () => Date = () => new Date()) {
  let record = serverCopy ? readDocRuntimeRecord(serverCopy.content) : createEmptyRecord();
  // Counts the records that came from outside (the start, a newer server copy), whose drafts the form takes in;
  // the reader's own edits are in the form already.
  let arrivals = 1;
  let server = serverCopy;
  let lastSavedJson = serverCopy && !isUnsavedId(serverCopy.id) ? JSON.stringify(record) : null;
  let pending = false;
  let firstPendingAt = 0;
  let failures = 0;
  let retryNotBefore = 0;
  let saveTimer: ReturnType<typeof setTimeout> | undefined;
  let cacheTimer: ReturnType<typeof setTimeout> | undefined;
  let chain: Promise<void> = Promise.resolve();
  let active = true;
  let config: ProgressKeeperConfig = { enabled: false, persistence: null, formStore: null };
  const listeners = new Set<() => void>();
  // A server copy that was never stored is saved like a local change.
  if (serverCopy && isUnsavedId(serverCopy.id)) {
    pending = true;
    firstPendingAt = now().getTime();
  }

  const emit = () => {
    for (const listener of listeners) listener();
  };
  const canSave = (forced = false) => (active || forced) && config.enabled && config.persistence !== null && docId !== null;
  const nowMs = () => now().getTime();

  const optimisticId = () => `${docId}:${PROGRESS_COMPONENT_ID}-optimistic`;
  const cachedInteraction = (): ProgressInteraction => ({
    ...(server ?? { id: optimisticId(), userId: null, private: null, created: null }),
    docId,
    componentId: PROGRESS_COMPONENT_ID,
    content: record,
  });

  function foldForm() {
    const form = config.formStore?.getSnapshot();
    if (!form) return;
    const folded = foldFormValues(record, form.componentOrder, form.values, now());
    if (folded !== record) {
      record = folded;
      emit();
    }
  }

  function writeCache() {
    clearTimeout(cacheTimer);
    cacheTimer = undefined;
    if (docId !== null && config.persistence) config.persistence.writeCachedProgress(docId, cachedInteraction());
  }

  function scheduleCacheWrite() {
    if (cacheTimer === undefined) cacheTimer = setTimeout(writeCache, CACHE_WRITE_DELAY_MS);
  }

  function schedule(immediate: boolean) {
    if (!canSave()) return;
    clearTimeout(saveTimer);
    const delay = immediate ? 0 : progressSaveDelay(nowMs(), firstPendingAt);
    saveTimer = setTimeout(() => void save(), Math.max(delay, retryNotBefore - nowMs()));
  }

  function markForSaving(immediate: boolean) {
    if (JSON.stringify(record) === lastSavedJson) {
      pending = false;
      clearTimeout(saveTimer);
      return;
    }
    if (!pending) {
      pending = true;
      firstPendingAt = nowMs();
    }
    schedule(immediate);
  }

  async function runSave(forced: boolean) {
    const persistence = config.persistence;
    if (!pending || !canSave(forced) || !persistence || docId === null) return;
    foldForm();
    const json = JSON.stringify(record);
    if (json === lastSavedJson) {
      pending = false;
      return;
    }
    const content = record;
    const savedId = server && !isUnsavedId(server.id) ? server.id : null;
    const optimistic: ProgressInteraction = { ...cachedInteraction(), id: savedId ?? optimisticId(), content };
    try {
      const answer = savedId
        ? await persistence.updateInteraction({ id: savedId, content }, optimistic)
        : await persistence.createInteraction({ docId, componentId: PROGRESS_COMPONENT_ID, content }, optimistic);
      server = answer;
      lastSavedJson = json;
      failures = 0;
      retryNotBefore = 0;
      persistence.writeCachedProgress(docId, answer);
      await persistence.persistCache();
      if (JSON.stringify(record) === lastSavedJson) pending = false;
      else {
        firstPendingAt = nowMs();
        schedule(false);
      }
    } catch {
      failures += 1;
      firstPendingAt = nowMs();
      retryNotBefore = firstPendingAt + progressRetryDelay(failures);
      schedule(false);
    }
  }

  function save(forced = false): Promise<void> {
    clearTimeout(saveTimer);
    saveTimer = undefined;
    // A failed save keeps the record pending for the next one; the chain goes on.
    chain = chain.then(() => runSave(forced)).catch(() => {});
    return chain;
  }

  const keeper = {
    docId,
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    getRecord: () => record,
    /** Changes whenever the record is replaced by one from outside, never on a local change. */
    getArrivals: () => arrivals,
    configure(next: ProgressKeeperConfig) {
      const wasSaving = canSave();
      config = next;
      if (!wasSaving && canSave() && pending) schedule(false);
    },
    /** A local change; ignored when only the time would differ. Block state and navigation save at once. */
    update(change: RecordUpdate, { flush = false }: { flush?: boolean } = {}) {
      const next = typeof change === "function" ? change(record) : change;
      if (sameRecordContent(next, record)) return;
      record = { ...next, updatedAt: now().toISOString() };
      emit();
      scheduleCacheWrite();
      markForSaving(flush);
    },
    /** The server's copy changed: the later of the two records stays. */
    receiveServerCopy(copy: ProgressInteraction | null) {
      // A list fetched again without the unsaved record (a signed-out reader's) gets it back, so it stays kept.
      if (!copy) {
        if (pending) scheduleCacheWrite();
        return;
      }
      if (copy === server || (server && copy.id === server.id && JSON.stringify(copy.content) === JSON.stringify(server.content))) return;
      server = copy;
      const serverRecord = readDocRuntimeRecord(copy.content);
      if (newerRecord(record, serverRecord) === serverRecord) {
        record = serverRecord;
        arrivals += 1;
        emit();
        if (!isUnsavedId(copy.id)) {
          lastSavedJson = JSON.stringify(serverRecord);
          pending = false;
          clearTimeout(saveTimer);
        }
      } else if (!isUnsavedId(copy.id) && !sameRecordContent(record, serverRecord)) {
        // The local record is newer than what the service holds (kept locally when the page went away before
        // its save ended): the service gets it, and the cached lists keep it meanwhile.
        lastSavedJson = JSON.stringify(serverRecord);
        scheduleCacheWrite();
        markForSaving(false);
      }
      if (isUnsavedId(copy.id)) markForSaving(false);
    },
    /**
     * Saves now whatever is pending (the page is hidden or unloading, or the view goes away). The record reaches
     * the persisted cache at once, before the page can go; the service's answer may come too late for a page that
     * unloads, and the next start sends the kept record again.
     */
    flush() {
      // Kept locally also when nothing may be sent (a signed-out reader), so that the next start has it.
      let persisted: Promise<void> | void = undefined;
      if (pending && config.persistence && docId !== null) {
        foldForm();
        writeCache();
        persisted = config.persistence.persistCache();
      }
      return Promise.all([persisted, save(true)]).then(() => {});
    },
    /** Starts working (again) after `suspend`. */
    resume() {
      active = true;
      if (pending) schedule(false);
    },
    /** Stops the timers; a pending write into the cached lists is applied first. Unsaved changes stay unsent. */
    suspend() {
      if (cacheTimer !== undefined) writeCache();
      clearTimeout(saveTimer);
      saveTimer = undefined;
      active = false;
    },
  };
  return keeper;
}

export type ProgressKeeper = ReturnType<typeof createProgressKeeper>;
