// One chat request at a time to the service's chat endpoint, its answer read as server-sent events.
import { desktopAuthenticatedFetch } from "@/data";
import type { ChatStreamDelta } from "./chatModel";
import { readEventStream } from "./eventStream";

export interface ChatRequestBody {
  prompt: string;
  docId: string | null;
  projectId: string | null;
  attachments: unknown[] | null;
  components: string[] | null;
  messages: unknown[];
}

export interface ChatStreamHandlers {
  onDelta: (delta: ChatStreamDelta) => void;
  onDone: () => void;
  onError: (error: Error) => void;
}

const streamFailed = (status: number) => new Error(`Chat stream failed with status ${status}`);

function deltaOf(data: string): ChatStreamDelta | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(data);
  } catch {
    return null;
  }
  const delta = (parsed as { choices?: { delta?: ChatStreamDelta }[] } | null)?.choices?.[0]?.delta;
  if (!delta || typeof delta !== "object") return null;
  return "content" in delta || "thought" in delta || "metadata" in delta ? delta : null;
}

/** Opening a stream closes the one before; a closed stream delivers nothing more. */
export class ChatStreams {
  #current: AbortController | null = null;

  get open(): boolean {
    return this.#current !== null;
  }

  close(): void {
    this.#current?.abort();
    this.#current = null;
  }

  start(endpoint: string, deviceId: string | null, body: ChatRequestBody, handlers: ChatStreamHandlers): void {
    this.close();
    const controller = new AbortController();
    this.#current = controller;
    const live = () => this.#current === controller && !controller.signal.aborted;
    const finish = () => {
      if (this.#current === controller) this.#current = null;
    };
    const headers: Record<string, string> = { Accept: "text/event-stream", "Content-Type": "application/json" };
    if (deviceId) headers["X-Api-Key"] = deviceId;
    // A text body, so that a refused signature can be answered by sending the same request again.
    const init = { method: "POST", headers, body: JSON.stringify(body), signal: controller.signal };
    const run = async () => {
      const response = await desktopAuthenticatedFetch(endpoint, init);
      if (!response.ok || !response.body) throw streamFailed(response.status);
      await readEventStream(response.body, (data) => {
        if (!live()) return;
        if (data === "[DONE]") {
          finish();
          controller.abort();
          handlers.onDone();
          return;
        }
        const delta = deltaOf(data);
        if (delta) handlers.onDelta(delta);
      });
      if (live()) {
        finish();
        handlers.onDone();
      }
    };
    run().catch((error: unknown) => {
      if (!live()) return;
      finish();
      handlers.onError(error instanceof Error ? error : new Error(String(error)));
    });
  }
}
