// Server-sent events read from a response body: blocks end at a blank line, and a block's "data:" lines make one
// event's data.
const BLOCK_END = /\r?\n\r?\n/;

export interface EventStreamParser {
  push(text: string): void;
  end(): void;
}

export function createEventStreamParser(onData: (data: string) => void): EventStreamParser {
  let buffer = "";
  const block = (text: string) => {
    const data = text
      .split(/\r?\n/)
      .map((line) => line.replace(/\r$/, ""))
      .filter((line) => line.startsWith("data:"))
      .map((line) => line.slice(5).replace(/^\s+/, ""));
    if (data.length > 0) onData(data.join("\n"));
  };
  return {
    push(text) {
      buffer += text;
      const pieces = buffer.split(BLOCK_END);
      buffer = pieces.pop() ?? "";
      pieces.forEach(block);
    },
    end() {
      const rest = buffer;
      buffer = "";
      if (rest !== "") block(rest);
    },
  };
}

/** Decodes the body as UTF-8 and hands each event's data over until the body ends. */
export async function readEventStream(body: ReadableStream<Uint8Array>, onData: (data: string) => void): Promise<void> {
  const reader = body.getReader();
  const decoder = new TextDecoder();
  const parser = createEventStreamParser(onData);
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parser.push(decoder.decode(value, { stream: true }));
  }
  parser.push(decoder.decode());
  parser.end();
}
