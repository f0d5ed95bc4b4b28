import { describe, expect, it } from "vitest";
import { createEventStreamParser, readEventStream } from "./eventStream";

function parse(chunks: string[]): string[] {
  const events: string[] = [];
  const parser = createEventStreamParser((data) => events.push(data));
  chunks.forEach((chunk) => parser.push(chunk));
  parser.end();
  return events;
}

describe("event stream", () => {
  it.each([
    ["whole blocks", ["data: a\n\ndata: b\n\n"], ["a", "b"]],
    ["a chunk split mid-line", ["da", "ta: {\"x\"", ":1}\n", "\ndata: b\n\n"], ['{"x":1}', "b"]],
    ["CRLF line breaks split between chunks", ["data: a\r\n\r", "\ndata: b\r\n\r\n"], ["a", "b"]],
    ["two data lines joined", ["data: one\ndata:two\n\n"], ["one\ntwo"]],
    ["a last block without a blank line", ["data: a\n\ndata: [DONE]"], ["a", "[DONE]"]],
    ["blocks without data lines", [": comment\n\nevent: ping\n\ndata: a\n\n"], ["a"]],
  ])("reads %s", (_name, chunks, expected) => {
    expect(parse(chunks)).toEqual(expected);
  });

  it("decodes UTF-8 split across reads", async () => {
    const bytes = new TextEncoder().encode("data: café ☕\n\ndata: [DONE]");
    const body = new ReadableStream<Uint8Array>({
      start(controller) {
        for (let at = 0; at < bytes.length; at += 3) controller.enqueue(bytes.slice(at, at + 3));
        controller.close();
      },
    });
    const events: string[] = [];
    await readEventStream(body, (data) => events.push(data));
    expect(events).toEqual(["café ☕", "[DONE]"]);
  });
});
