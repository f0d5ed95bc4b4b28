import type { BridgeChannel, BridgeEvent, BridgeEventTarget, BridgeInternals, BridgeResource } from "./internals";

export type { BridgeChannel, BridgeEvent, BridgeEventTarget, BridgeResource } from "./internals";

let loading: Promise<BridgeInternals> | null = null;

/**
 * The native bridge, loaded the first time something needs it and reused afterwards. Rejects with
 * `BridgeUnavailableError` outside the desktop program (a plain browser, a test without the fake bridge).
 */
export function loadBridge(): Promise<BridgeInternals> {
  if (!loading) {
    loading = import("./internals").then((module) => module.readBridgeInternals());
    // A page that gains the bridge later (the fake one of a test) can try again.
    loading.catch(() => {
      loading = null;
    });
  }
  return loading;
}

/** Calls a native command; resolves with its JSON answer or rejects with its error text. */
export async function invoke<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  const bridge = await loadBridge();
  return bridge.invoke<T>(cmd, args);
}

/** Listens to a native event; resolves with the function that stops listening. */
export async function listen<T = unknown>(
  event: string,
  handler: (event: BridgeEvent<T>) => void,
  target?: BridgeEventTarget,
): Promise<() => Promise<unknown>> {
  const bridge = await loadBridge();
  return bridge.listen<T>(event, handler, target);
}

/** A channel for numbered messages of a native operation; pass it as a command argument. */
export async function createChannel<T = unknown>(onmessage?: (message: T) => void): Promise<BridgeChannel<T>> {
  const bridge = await loadBridge();
  return new bridge.Channel<T>(onmessage);
}

/** A handle on a native resource whose number a command answered with. */
export async function resourceFor(rid: number): Promise<BridgeResource> {
  const bridge = await loadBridge();
  return new bridge.Resource(rid);
}
