// Sends the client's documents to the stand-in as the program does: JSON POST, X-Api-Key, and for a signed-in
// caller a DPoP-bound token with a proof, retried once with the nonce of a 401.
import { OperationCatalogue } from './operations.ts';
import type { Fixture, TestClient } from './fixture.ts';

export const catalogue = new OperationCatalogue();

export interface GraphqlAnswer {
  status: number;
  data: Record<string, any> | null;
  errors: { message: string; path?: (string | number)[] }[] | undefined;
  headers: Headers;
}

export interface Caller {
  deviceId?: string;
  /** Signs the request when given. */
  signer?: { client: TestClient; accessToken: string };
}

export class GraphqlCaller {
  readonly #fixture: Fixture;
  readonly #caller: Caller;
  #nonce: string | undefined;

  constructor(fixture: Fixture, caller: Caller = {}) {
    this.#fixture = fixture;
    this.#caller = caller;
  }

  get url(): string {
    return `${this.#fixture.origin}/graphql`;
  }

  async headers(method: string, url: string): Promise<Record<string, string>> {
    const headers: Record<string, string> = { 'content-type': 'application/json', 'apollo-require-preflight': 'true' };
    if (this.#caller.deviceId !== undefined) headers['x-api-key'] = this.#caller.deviceId;
    const signer = this.#caller.signer;
    if (signer !== undefined) {
      headers.authorization = `DPoP ${signer.accessToken}`;
      headers.dpop = await signer.client.proof({ htm: method, htu: url, accessToken: signer.accessToken, nonce: this.#nonce });
    }
    return headers;
  }

  /** A fetch with the caller's headers and the one nonce retry. */
  async fetch(url: string, init: { method?: string; body?: string; headers?: Record<string, string> } = {}): Promise<Response> {
    const method = init.method ?? 'GET';
    const send = async () =>
      fetch(url, { ...init, method, headers: { ...(await this.headers(method, url)), ...init.headers }, signal: AbortSignal.timeout(10_000) });
    let response = await send();
    const nonce = response.headers.get('dpop-nonce');
    if (nonce !== null) this.#nonce = nonce;
    if (response.status === 401 && nonce !== null && this.#caller.signer !== undefined) response = await send();
    return response;
  }

  async run(operationName: string, variables: Record<string, unknown> = {}): Promise<GraphqlAnswer> {
    return this.raw(catalogue.document(operationName), variables, operationName);
  }

  async raw(query: string, variables: Record<string, unknown> = {}, operationName?: string): Promise<GraphqlAnswer> {
    const response = await this.fetch(this.url, { method: 'POST', body: JSON.stringify({ query, variables, operationName }) });
    const text = await response.text();
    const body = text.startsWith('{') ? (JSON.parse(text) as { data?: Record<string, any> | null; errors?: GraphqlAnswer['errors'] }) : {};
    return { status: response.status, data: body.data ?? null, errors: body.errors, headers: response.headers };
  }

  /** The data of an answer that must have no errors. */
  async data(operationName: string, variables: Record<string, unknown> = {}): Promise<Record<string, any>> {
    const answer = await this.run(operationName, variables);
    if (answer.errors !== undefined || answer.status !== 200) {
      throw new Error(`${operationName}: ${answer.status} ${JSON.stringify(answer.errors)}`);
    }
    return answer.data!;
  }

  /** The message of the one error an answer must have. */
  async error(operationName: string, variables: Record<string, unknown> = {}): Promise<string> {
    const answer = await this.run(operationName, variables);
    if (answer.errors === undefined || answer.errors.length === 0) throw new Error(`${operationName} succeeded: ${JSON.stringify(answer.data)}`);
    return answer.errors[0]!.message;
  }
}
