// The native side of the bridge, faked for web tests. The page half is the real script that the desktop shell
// injects (read from its native source), so tests exercise the same invoke, channel and event code as the program.
import { readFileSync } from "node:fs";
import path from "node:path";

const bridgeScriptsSource = path.join(import.meta.dirname, "..", "..", "..", "src", "platform", "bridge", "bridge_scripts.cpp");

/** The page script exactly as the shell injects it. */
export function injectedPageScript(): string {
  const source = readFileSync(bridgeScriptsSource, "utf8");
  const match = /kBridgePageScript\s*=\s*R"js\(([\s\S]*?)\)js";/.exec(source);
  if (!match) throw new Error(`kBridgePageScript not found in ${bridgeScriptsSource}`);
  return match[1];
}

/** A programmed answer: a JSON value, an error text, or a function of the arguments (throw a text to reject). */
export type FakeAnswer = { value: unknown } | { error: string } | ((args: Record<string, unknown>) => unknown);

export interface FakeCall {
  cmd: string;
  args: Record<string, unknown>;
}

interface FakeNativeSide {
  calls: FakeCall[];
  answers: Map<string, FakeAnswer>;
  listeners: { event: string; eventId: number; handler: number }[];
  emit(event: string, payload: unknown): void;
}

// Stands in for the shell's relay and dispatcher. Self-contained: the browser variant serialises it.
function installFakeNativeSide(initialAnswers: Record<string, FakeAnswer>): void {
  const reply = (answer: unknown) =>
    document.dispatchEvent(new CustomEvent("velkora-reply", { detail: JSON.stringify(answer) }));
  const run = (id: number, payload: unknown) =>
    (window as unknown as { __VELKORA_INTERNALS__: { runCallback(id: number, payload: unknown): void } })
      .__VELKORA_INTERNALS__.runCallback(id, payload);
  let nextEventId = 1;
  const side: FakeNativeSide = {
    calls: [],
    answers: new Map(Object.entries(initialAnswers)),
    listeners: [],
    emit(event, payload) {
      for (const l of side.listeners.filter((entry) => entry.event === event)) {
        run(l.handler, { event, id: l.eventId, payload });
      }
    },
  };
  const respond = (cmd: string, args: Record<string, unknown>): unknown => {
    if (cmd === "plugin:event|listen") {
      const eventId = nextEventId++;
      side.listeners.push({ event: String(args.event), eventId, handler: Number(args.handler) });
      return eventId;
    }
    if (cmd === "plugin:event|unlisten") {
      side.listeners = side.listeners.filter((l) => !(l.event === args.event && l.eventId === args.eventId));
      return null;
    }
    const answer = side.answers.get(cmd);
    if (answer === undefined) throw `Command ${cmd} not found`;
    if (typeof answer === "function") return answer(args);
    if ("error" in answer) throw answer.error;
    return answer.value;
  };
  const installed = () => (window as unknown as { __VELKORA_FAKE_NATIVE__?: FakeNativeSide }).__VELKORA_FAKE_NATIVE__;
  document.addEventListener("velkora-invoke", (event) => {
    // A side installed later in the same window takes over: only one side answers a call.
    if (installed() !== side) return;
    const request = JSON.parse(String((event as CustomEvent).detail));
    side.calls.push({ cmd: request.cmd, args: request.args });
    Promise.resolve()
      .then(() => respond(request.cmd, request.args))
      .then(
        (value) => reply({ id: request.id, ok: true, value: value === undefined ? null : value }),
        (error) => reply({ id: request.id, ok: false, error: error instanceof Error ? error.message : String(error) }),
      );
  });
  (window as unknown as { __VELKORA_FAKE_NATIVE__: FakeNativeSide }).__VELKORA_FAKE_NATIVE__ = side;
}

export interface FakeBridge {
  /** Every call the page made, in order. */
  readonly calls: FakeCall[];
  /** The calls of one command, in order. */
  callsOf(cmd: string): Record<string, unknown>[];
  answer(cmd: string, answer: FakeAnswer): void;
  /** Emits a native event to the page's listeners. */
  emit(event: string, payload: unknown): void;
  /** Delivers one raw packet to a channel, as the native side does. */
  sendToChannel(channelId: number, packet: { index: number; message?: unknown; end?: true }): void;
}

function nativeSide(): FakeNativeSide | undefined {
  return (window as unknown as { __VELKORA_FAKE_NATIVE__?: FakeNativeSide }).__VELKORA_FAKE_NATIVE__;
}

/**
 * Gives the jsdom window the desktop bridge, with a fake native side answering from `answers`. The page script
 * cannot be removed once defined, so a second call in the same test file keeps it and resets calls and answers.
 */
export function installFakeBridge(answers: Record<string, FakeAnswer> = {}): FakeBridge {
  if (!window.__VELKORA_INTERNALS__) new Function(injectedPageScript())();
  let side = nativeSide();
  if (!side) {
    installFakeNativeSide(answers);
    side = nativeSide()!;
  } else {
    side.calls.length = 0;
    side.listeners = [];
    side.answers = new Map(Object.entries(answers));
  }
  const installed = side;
  return {
    calls: installed.calls,
    callsOf: (cmd) => installed.calls.filter((call) => call.cmd === cmd).map((call) => call.args),
    answer: (cmd, answer) => installed.answers.set(cmd, answer),
    emit: (event, payload) => installed.emit(event, payload),
    sendToChannel: (channelId, packet) => window.__VELKORA_INTERNALS__!.runCallback(channelId, packet),
  };
}

/**
 * The same fake for a real browser (an init script, run before the page's own scripts). Answers are JSON
 * ({value} or {error}); the page reads what it called from `window.__VELKORA_FAKE_NATIVE__.calls`.
 */
export function fakeBridgeInitScript(answers: Record<string, { value: unknown } | { error: string }> = {}): string {
  return `(${installFakeNativeSide.toString()})(${JSON.stringify(answers)});\n${injectedPageScript()}`;
}
