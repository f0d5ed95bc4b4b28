// The native shell injects this object into the program's own pages at document start; it is the only way to
// the native side. This module is loaded on first use (see client.ts), so pages that never call it pay nothing.

export interface BridgeChannel<T = unknown> {
  readonly id: number;
  readonly closed: boolean;
  onmessage: (message: T) => void;
}

export interface BridgeResource {
  readonly rid: number;
  close(): Promise<null>;
}

/** Whom an event goes to: every listener, or the listeners of the window with this label. */
export type BridgeEventTarget = { kind: "Any" } | { kind: string; label: string };

export interface BridgeEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

export interface BridgeInternals {
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  transformCallback(callback: ((payload: unknown) => void) | null, once?: boolean): number;
  unregisterCallback(id: number): void;
  runCallback(id: number, payload: unknown): void;
  Channel: new <T = unknown>(onmessage?: (message: T) => void) => BridgeChannel<T>;
  Resource: new (rid: number) => BridgeResource;
  listen<T = unknown>(
    event: string,
    handler: (event: BridgeEvent<T>) => void,
    target?: BridgeEventTarget,
  ): Promise<() => Promise<unknown>>;
  emit(event: string, payload?: unknown): Promise<unknown>;
  emitTo(target: BridgeEventTarget | string, event: string, payload?: unknown): Promise<unknown>;
}

declare global {
  interface Window {
    __VELKORA_INTERNALS__?: BridgeInternals;
  }
}

export const BRIDGE_UNAVAILABLE_MESSAGE =
  "The native bridge is not available: this page is not running inside the Velkora desktop program.";

export class BridgeUnavailableError extends Error {
  constructor() {
    super(BRIDGE_UNAVAILABLE_MESSAGE);
    this.name = "BridgeUnavailableError";
  }
}

export function readBridgeInternals(): BridgeInternals {
  const internals = typeof window === "undefined" ? undefined : window.__VELKORA_INTERNALS__;
  if (!internals) throw new BridgeUnavailableError();
  return internals;
}
