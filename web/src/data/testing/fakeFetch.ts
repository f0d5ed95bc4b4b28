// A stand-in for the web view's fetch that records what was sent and answers from a script.
import { vi } from "vitest";
import { decodeJsonText } from "@/data/jsonText";

interface SentRequest {
  url: string;
  method: string;
  headers: Record<string, string>;
  body: unknown;
}

type Answer = Response | Error | ((request: SentRequest) => Response | Error | Promise<Response | Error>);

export interface FakeFetch {
  requests: SentRequest[];
  /** Answers for the next requests, in order; the last one repeats. */
  answer(...answers: Answer[]): void;
}

function headerRecord(headers: HeadersInit | undefined): Record<string, string> {
  return Object.fromEntries([...new Headers(headers).entries()]);
}

export function json(value: unknown, init: ResponseInit = {}): Response {
  return new Response(JSON.stringify(value), {
    ...init,
    headers: { "content-type": "application/json", ...(init.headers as Record<string, string> | undefined) },
  });
}

/** Replaces the global fetch for the current test (vitest restores it with `vi.unstubAllGlobals`). */
export function installFakeFetch(): FakeFetch {
  const requests: SentRequest[] = [];
  let script: Answer[] = [json({ data: {} })];
  const fake = vi.fn(async (input: string | URL | Request, init: RequestInit = {}) => {
    const body = typeof init.body === "string" ? decodeJsonText(init.body) : init.body;
    const request: SentRequest = {
      url: String(input),
      method: init.method ?? "GET",
      headers: headerRecord(init.headers),
      body,
    };
    requests.push(request);
    const next = script.length > 1 ? script.shift()! : script[0];
    const answer = typeof next === "function" ? await next(request) : next;
    if (answer instanceof Error) throw answer;
    return answer.clone();
  });
  vi.stubGlobal("fetch", fake);
  return {
    requests,
    answer: (...answers) => {
      script = answers;
    },
  };
}
