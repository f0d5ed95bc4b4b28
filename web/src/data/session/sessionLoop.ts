// Keeps the client's view of the sign-in in step with the native session.
import type { DesktopSessionStatus } from "./clientSession";

const FIRST_RETRY_MS = 1000;
const LAST_RETRY_MS = 30_000;

export interface SessionLoopOptions {
  getStatus: () => Promise<DesktopSessionStatus>;
  refresh: () => Promise<DesktopSessionStatus>;
  /** Called with each status a check settles on. */
  onStatus: (status: DesktopSessionStatus) => void;
}

export interface SessionLoop {
  /** Checks now and again whenever the window gains focus while the page is visible. */
  start(): void;
  check(): Promise<void>;
  dispose(): void;
}

export function createSessionLoop({ getStatus, refresh, onStatus }: SessionLoopOptions): SessionLoop {
  let retryDelay = FIRST_RETRY_MS;
  let inFlight = false;
  let disposed = false;
  let retryTimer: ReturnType<typeof setTimeout> | undefined;

  const check = async (): Promise<void> => {
    if (disposed || inFlight) return;
    inFlight = true;
    clearTimeout(retryTimer);
    retryTimer = undefined;
    try {
      let status: DesktopSessionStatus;
      try {
        status = await getStatus();
      } catch {
        if (!disposed) {
          retryTimer = setTimeout(() => void check(), retryDelay);
          retryDelay = Math.min(retryDelay * 2, LAST_RETRY_MS);
        }
        return;
      }
      if (!status.authenticated) {
        // A stored session without a live access token (right after start-up, or expired) comes back here.
        status = await refresh().catch(() => status);
      }
      if (disposed) return;
      retryDelay = FIRST_RETRY_MS;
      onStatus(status);
    } finally {
      inFlight = false;
    }
  };

  const onFocus = () => {
    if (document.visibilityState === "visible") void check();
  };

  return {
    start() {
      window.addEventListener("focus", onFocus);
      void check();
    },
    check,
    dispose() {
      disposed = true;
      clearTimeout(retryTimer);
      window.removeEventListener("focus", onFocus);
    },
  };
}
