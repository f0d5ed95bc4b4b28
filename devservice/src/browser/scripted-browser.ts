// Stands in for the user's browser in a sign-in: follows redirects with a cookie jar, fills and submits forms,
// and stops on the first page that has no form (or on an error).
// The opener (xdg-open.ts) loads this module too but only records a URL: the packages, a good part of a start's
// processor time, are loaded by the first visit.
import type { HTMLElement } from 'node-html-parser';
import type { CookieJar } from 'tough-cookie';

export interface BrowserStep {
  method: string;
  url: string;
  status?: number;
  location?: string;
  error?: string;
}

export interface Visit {
  steps: BrowserStep[];
  /** The last page shown, when one was shown. */
  final?: { url: string; status: number; title: string };
  error?: string;
}

export interface ScriptedBrowserOptions {
  /** Values typed into form fields, by field name; other fields keep their values. */
  fill?: Record<string, string>;
  maxSteps?: number;
  requestTimeoutMs?: number;
}

interface Request {
  method: 'GET' | 'POST';
  url: string;
  body?: URLSearchParams;
}

const REDIRECT_STATUSES = new Set([301, 302, 303, 307, 308]);

export class ScriptedBrowser {
  #jar: Promise<CookieJar> | undefined;
  readonly #fill: Record<string, string>;
  readonly #maxSteps: number;
  readonly #requestTimeoutMs: number;

  constructor(options: ScriptedBrowserOptions = {}) {
    this.#fill = options.fill ?? {};
    this.#maxSteps = options.maxSteps ?? 20;
    this.#requestTimeoutMs = options.requestTimeoutMs ?? 10_000;
  }

  async open(url: string): Promise<Visit> {
    const { parse } = await import('node-html-parser');
    const steps: BrowserStep[] = [];
    let request: Request = { method: 'GET', url };
    while (steps.length < this.#maxSteps) {
      const step: BrowserStep = { method: request.method, url: request.url };
      steps.push(step);
      let response: globalThis.Response;
      try {
        response = await this.#send(request);
      } catch (error) {
        step.error = error instanceof Error ? `${error.message}${causeOf(error)}` : String(error);
        return { steps, error: `request failed: ${step.error}` };
      }
      step.status = response.status;
      const location = response.headers.get('location');
      if (REDIRECT_STATUSES.has(response.status) && location !== null) {
        step.location = location;
        await response.arrayBuffer();
        const target = new URL(location, request.url).href;
        // 307 and 308 repeat the method and body; the others turn into a GET.
        request =
          response.status === 307 || response.status === 308 ? { ...request, url: target } : { method: 'GET', url: target };
        continue;
      }
      const html = (response.headers.get('content-type') ?? '').includes('text/html') ? await response.text() : '';
      const page = parse(html);
      const final = { url: request.url, status: response.status, title: page.querySelector('title')?.text.trim() ?? '' };
      const form = page.querySelector('form');
      if (form === null || !response.ok) return { steps, final };
      request = this.#submission(form, request.url);
    }
    return { steps, error: `gave up after ${this.#maxSteps} requests` };
  }

  async #send(request: Request): Promise<globalThis.Response> {
    const headers: Record<string, string> = { accept: 'text/html,*/*;q=0.8' };
    this.#jar ??= import('tough-cookie').then(({ CookieJar: Jar }) => new Jar());
    const jar = await this.#jar;
    const cookie = await jar.getCookieString(request.url);
    if (cookie !== '') headers.cookie = cookie;
    if (request.body !== undefined) headers['content-type'] = 'application/x-www-form-urlencoded';
    const response = await fetch(request.url, {
      method: request.method,
      headers,
      ...(request.body === undefined ? {} : { body: request.body.toString() }),
      redirect: 'manual',
      signal: AbortSignal.timeout(this.#requestTimeoutMs),
    });
    for (const setCookie of response.headers.getSetCookie()) {
      await jar.setCookie(setCookie, request.url, { ignoreError: true });
    }
    return response;
  }

  #submission(form: HTMLElement, pageUrl: string): Request {
    const action = new URL(form.getAttribute('action') || pageUrl, pageUrl).href;
    const fields = new URLSearchParams();
    for (const input of form.querySelectorAll('input[name], textarea[name], select[name]')) {
      const name = input.getAttribute('name')!;
      const type = (input.getAttribute('type') ?? 'text').toLowerCase();
      if (type === 'submit' || type === 'button' || type === 'reset') continue;
      if ((type === 'checkbox' || type === 'radio') && !input.hasAttribute('checked')) continue;
      fields.append(name, this.#fill[name] ?? input.getAttribute('value') ?? '');
    }
    return (form.getAttribute('method') ?? 'get').toLowerCase() === 'post'
      ? { method: 'POST', url: action, body: fields }
      : { method: 'GET', url: withQuery(action, fields) };
  }
}

function withQuery(url: string, fields: URLSearchParams): string {
  const target = new URL(url);
  target.search = fields.toString();
  return target.href;
}

function causeOf(error: Error): string {
  const cause = (error as { cause?: unknown }).cause;
  return cause instanceof Error ? `: ${cause.message}` : '';
}
