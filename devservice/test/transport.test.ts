import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { PDFDocument } from 'pdf-lib';
import wavefile from 'wavefile';
import { framePieces } from '../src/chat/chat-endpoint.ts';
import { SEED } from '../src/store/seed.ts';
import { startWithCallers, type Callers } from './support/callers.ts';
import { catalogue } from './support/graphql.ts';

let c: Callers;
const APP = 'app://localhost';

before(async () => {
  c = await startWithCallers();
});
after(() => c.fixture.stop());
beforeEach(() => c.fixture.service.reset());

/** Where a finished checkout page sends the web view back to (its refresh address, unescaped). */
const returnAddress = (html: string) => /http-equiv="refresh" content="0;url=([^"]+)"/.exec(html)?.[1]?.replaceAll('&amp;', '&');

async function control(path: string, body: unknown): Promise<Response> {
  return fetch(`${c.fixture.controlOrigin}/__control${path}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(body),
    signal: AbortSignal.timeout(5_000),
  });
}

describe('HTTP transport', () => {
  test('CORS lets the program\'s origin send the signed headers and read the nonce', async () => {
    for (const path of ['/graphql', '/auth/realtime', '/chat', '/speech', '/uploads/x.png', '/exports/doc_pasta/doc.md']) {
      const preflight = await fetch(`${c.fixture.origin}${path}`, {
        method: 'OPTIONS',
        headers: { origin: APP, 'access-control-request-method': 'POST', 'access-control-request-headers': 'authorization, dpop, x-api-key, apollo-require-preflight, content-type' },
      });
      assert.equal(preflight.status, 204, path);
      assert.equal(preflight.headers.get('access-control-allow-origin'), APP, path);
      for (const header of ['authorization', 'dpop', 'x-api-key', 'apollo-require-preflight', 'content-type']) {
        assert.match(preflight.headers.get('access-control-allow-headers') ?? '', new RegExp(`\\b${header}\\b`), `${path} allows ${header}`);
      }
    }
    const answer = await fetch(`${c.fixture.origin}/graphql`, { method: 'POST', headers: { origin: APP, 'content-type': 'application/json' }, body: JSON.stringify({ query: '{ viewer { id } }' }) });
    assert.match(answer.headers.get('access-control-expose-headers') ?? '', /DPoP-Nonce/);
    const stranger = await fetch(`${c.fixture.origin}/graphql`, { method: 'OPTIONS', headers: { origin: 'https://elsewhere.test', 'access-control-request-method': 'POST' } });
    assert.equal(stranger.headers.get('access-control-allow-origin'), null);
  });

  test('a signed request without the current nonce gets a 401 challenge with DPoP-Nonce; the retry passes', async () => {
    const url = `${c.fixture.origin}/graphql`;
    const body = JSON.stringify({ query: catalogue.document('ViewerIdentity'), operationName: 'ViewerIdentity' });
    const proof = await c.readerClient.proof({ htm: 'POST', htu: url, accessToken: c.readerToken });
    const challenge = await fetch(url, { method: 'POST', headers: { 'content-type': 'application/json', authorization: `DPoP ${c.readerToken}`, dpop: proof }, body });
    assert.equal(challenge.status, 401);
    const nonce = challenge.headers.get('dpop-nonce');
    assert.ok(nonce);
    const retry = await fetch(url, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `DPoP ${c.readerToken}`, dpop: await c.readerClient.proof({ htm: 'POST', htu: url, accessToken: c.readerToken, nonce }) },
      body,
    });
    assert.equal(retry.status, 200);
    assert.equal(((await retry.json()) as { data: { viewer: { id: string } } }).data.viewer.id, SEED.reader);
    const anonymous = await c.device().data('ViewerIdentity');
    assert.equal(anonymous.viewer, null);
  });

  test('a malformed or invalid document is a 400 with the reason', async () => {
    const cases = [
      { body: '{"query": "{ viewer { "}', status: 400 },
      { body: '{"query": "{ viewer { nope } }"}', status: 400 },
      { body: '{"variables": {}}', status: 400 },
    ];
    for (const { body, status } of cases) {
      const response = await fetch(`${c.fixture.origin}/graphql`, { method: 'POST', headers: { 'content-type': 'application/json' }, body });
      assert.equal(response.status, status, body);
      assert.ok(((await response.json()) as { errors: unknown[] }).errors.length > 0);
    }
  });
});

describe('uploads', () => {
  test('a public upload is stored by PUT to the signed address and served at the address without its query', async () => {
    const { createSignedUrl } = await c.writer.data('CreateSignedUrl', { mimeType: 'image/png' });
    assert.equal(createSignedUrl.extension, 'png');
    const bytes = Buffer.from('89504e470d0a1a0a', 'hex');
    const put = await fetch(createSignedUrl.signedUrl, { method: 'PUT', headers: { 'content-type': 'image/png' }, body: bytes });
    assert.equal(put.status, 200);
    const publicUrl = createSignedUrl.signedUrl.split('?')[0];
    const got = await fetch(publicUrl);
    assert.deepEqual([got.status, got.headers.get('content-type'), Buffer.from(await got.arrayBuffer()).equals(bytes)], [200, 'image/png', true]);
    const tampered = createSignedUrl.signedUrl.replace(/signature=[^&]+/, 'signature=AAAA');
    assert.equal((await fetch(tampered, { method: 'PUT', body: bytes })).status, 403);
  });

  test('a private upload is served only through a download address, made for its uploader or the doc\'s managers', async () => {
    const { createSignedUrl } = await c.reader.data('CreateSignedUrl', { mimeType: 'application/pdf', access: 'PRIVATE', docId: SEED.docs.intake, fieldName: 'brief', originalName: 'brief.pdf' });
    await fetch(createSignedUrl.signedUrl, { method: 'PUT', headers: { 'content-type': 'application/pdf' }, body: '%PDF-1.4' });
    assert.equal((await fetch(createSignedUrl.signedUrl.split('?')[0])).status, 403);
    for (const caller of [c.reader, c.writer]) {
      const { createMediaDownloadUrl } = await caller.data('CreateMediaDownloadUrl', { mediaId: createSignedUrl.key });
      assert.equal(createMediaDownloadUrl.name, 'brief.pdf');
      const download = await fetch(createMediaDownloadUrl.signedUrl);
      assert.deepEqual([download.status, await download.text()], [200, '%PDF-1.4']);
    }
    assert.equal(await c.device().error('CreateMediaDownloadUrl', { mediaId: createSignedUrl.key }), 'Node not found');
  });
});

describe('project source files', () => {
  test('are private: refused at their plain address, open to the project\'s editors, and only their uploader attaches them', async () => {
    const { createSignedUrl } = await c.writer.data('CreateSignedUrl', { mimeType: 'text/markdown', access: 'PRIVATE', fieldName: 'source', originalName: 'notes.md' });
    await fetch(createSignedUrl.signedUrl, { method: 'PUT', headers: { 'content-type': 'text/markdown' }, body: '# Launch notes\n\nShip on a Tuesday.' });
    assert.equal((await fetch(createSignedUrl.signedUrl.split('?')[0])).status, 403);
    const file = { projectId: SEED.project, title: 'notes.md', kind: 'FILE', mimeType: 'text/markdown', uri: createSignedUrl.key, size: 33 };
    assert.equal(await c.reader.error('CreateSource', { input: [file] }), 'Not allowed', 'another person\'s private file');
    const [source] = (await c.writer.data('CreateSource', { input: [file] })).createSource;
    assert.deepEqual([source.status, source.summary], ['READY', '# Launch notes\n\nShip on a Tuesday.']);
    // Riley edits the studio's project, so the file opens for them through a download address.
    const { createMediaDownloadUrl } = await c.reader.data('CreateMediaDownloadUrl', { mediaId: createSignedUrl.key });
    assert.equal((await fetch(createMediaDownloadUrl.signedUrl)).status, 200);
    assert.equal(await c.device().error('CreateMediaDownloadUrl', { mediaId: createSignedUrl.key }), 'Node not found');
  });
});

describe('exports, speech and chat', () => {
  test('exportUrl serves Markdown, HTML and a PDF of the doc with a plain GET', async () => {
    const url = async (format: string) => (await c.device().data('DocExport', { docId: SEED.docs.launch.replace('launch', 'pasta'), format })).node.exportUrl as string;
    const markdown = await fetch(await url('MARKDOWN'));
    assert.equal(markdown.headers.get('content-type'), 'text/markdown; charset=utf-8');
    assert.match(await markdown.text(), /^# Weeknight Tomato Pasta\n\nA quick, bright pasta/);
    const html = await (await fetch(await url('HTML'))).text();
    assert.match(html, /<h2[^>]*>Ingredients<\/h2>/);
    assert.doesNotMatch(html, /<Timer/, 'components are text, not markup');
    const pdf = Buffer.from(await (await fetch(await url('PDF'))).arrayBuffer());
    assert.equal(pdf.subarray(0, 5).toString(), '%PDF-');
    const parsed = await PDFDocument.load(pdf);
    assert.deepEqual([parsed.getPageCount() >= 1, parsed.getTitle()], [true, 'Weeknight Tomato Pasta']);
    const forged = (await url('PDF')).replace('doc_pasta', 'doc_notes');
    assert.equal((await fetch(forged)).status, 403);
    assert.equal(await c.device().data('DocExport', { docId: SEED.docs.notes, format: 'PDF' }).then((d) => d.node), null);
  });

  test('the speech endpoint answers a WAV of the text', async () => {
    const response = await fetch(`${c.fixture.origin}/speech?${new URLSearchParams({ text: 'Buon appetito a tutti', language: 'it-IT' })}`);
    assert.equal(response.headers.get('content-type'), 'audio/wav');
    const wav = new wavefile.WaveFile(new Uint8Array(await response.arrayBuffer()));
    const format = wav.fmt as { numChannels: number; sampleRate: number };
    assert.deepEqual([format.numChannels, format.sampleRate], [1, 8000]);
    assert.equal((await fetch(`${c.fixture.origin}/speech?language=en`)).status, 400);
  });

  test('the chat endpoint streams server-sent events ending in [DONE] and counts against the allowance', async () => {
    const device = c.device('device-chat');
    const send = () =>
      device.fetch(`${c.fixture.origin}/chat`, {
        method: 'POST',
        headers: { accept: 'text/event-stream' },
        body: JSON.stringify({ prompt: 'Create a quiz', components: ['Question.Select'], messages: [], docId: null, projectId: null, attachments: null }),
      });
    const response = await send();
    assert.equal(response.headers.get('content-type'), 'text/event-stream; charset=utf-8');
    const events = (await response.text()).split('\n\n').filter(Boolean).map((block) => block.replace(/^data: /, ''));
    assert.equal(events.at(-1), '[DONE]');
    const deltas = events.slice(0, -1).map((e) => JSON.parse(e).choices[0].delta);
    const metadata = deltas.find((d) => d.metadata !== undefined).metadata;
    assert.match(metadata.mdxContent, /<Question\.Select /);
    assert.ok(deltas.some((d) => typeof d.thought === 'string') && deltas.some((d) => typeof d.content === 'string'));
    assert.equal((await device.data('Device')).device.usage.dailyCount, 1);
    for (let i = 1; i < 10; i++) await (await send()).text();
    assert.equal((await send()).status, 429, 'the free plan allows 10 a day');
  });

  test('a queued answer replaces the scripted one', async () => {
    await control('/chat/answers', { events: [{ content: 'Scripted' }, { metadata: { status: 'done', questions: [{ text: 'Who for?' }] } }], paceMs: 0 });
    const response = await c.writer.fetch(`${c.fixture.origin}/stream`, { method: 'POST', body: JSON.stringify({ prompt: 'x', messages: [] }) });
    const text = await response.text();
    assert.match(text, /"content":"Scripted"/);
    assert.match(text, /Who for\?/);
  });

  const ask = (prompt: string, headers: Record<string, string> = {}) =>
    c.writer.fetch(`${c.fixture.origin}/chat`, { method: 'POST', headers: { accept: 'text/event-stream', ...headers }, body: JSON.stringify({ prompt, messages: [], docId: null, projectId: null, attachments: null, components: null }) });
  const metadataOf = async (response: Response) => {
    const blocks = (await response.text()).split('\n\n').filter(Boolean).map((block) => block.replace(/^data: /, ''));
    return blocks.slice(0, -1).map((block) => JSON.parse(block).choices[0].delta).find((delta) => delta.metadata)?.metadata;
  };

  test('the words of the author\'s last request choose the answer', async () => {
    await control('/chat/answers', { paceMs: 0 });
    const history = 'user: explain nothing\n\nassistant: ok\n\nuser: ';
    assert.equal((await ask(`${history}Please fail now`)).status, 500);
    assert.equal((await metadataOf(await ask(`${history}Ask me questions`))).questions.length, 3);
    assert.equal(await metadataOf(await ask('Explain good pages')), undefined, 'an explanation is text only');
    const edit = await metadataOf(await ask('Replace "Old line." with "New line."\n\n<existing_content>\nOld line.\n</existing_content>'));
    assert.deepEqual(edit.deltas, [{ operation: 'REPLACE', target: 'Old line.', content: 'New line.' }]);
    assert.equal(typeof (await metadataOf(await ask('Create a trip plan'))).mdxContent, 'string');
  });

  test('answers can be cut into small pieces with CR LF line ends, or fail with a queued status', async () => {
    await control('/chat/answers', { paceMs: 0, chunkBytes: 7, crlf: true });
    const pieces = framePieces([{ content: 'héllo' }], { chunkBytes: 7, crlf: true });
    assert.ok(pieces.length > 5 && pieces.every((piece) => piece.length <= 7), 'cut anywhere, even inside a character');
    const text = await (await ask('Explain it')).text();
    assert.match(text, /^data: \{.*\r\n\r\n/);
    assert.ok(text.endsWith('data: [DONE]\r\n\r\n'));
    await control('/chat/answers', { status: 503 });
    assert.equal((await ask('Explain it')).status, 503);
    assert.equal((await ask('Explain it')).status, 200, 'a queued failure answers once');
  });

  test('the control API lists the chat requests with their headers and bodies', async () => {
    await (await ask('Explain the log', { 'x-api-key': 'device-log' })).text();
    const { requests } = await (await fetch(`${c.fixture.controlOrigin}/__control/chat/requests`)).json();
    assert.equal(requests.length, 1);
    assert.equal(requests[0].headers['x-api-key'], 'device-log');
    assert.ok(requests[0].headers.dpop, 'the signed proof arrived');
    assert.equal(requests[0].body.prompt, 'Explain the log');
  });
});

describe('control', () => {
  test('an operation can be made to fail or wait once', async () => {
    assert.equal((await control('/graphql/faults', { operationName: 'ViewerUsage', mode: 'error', message: 'Not authorized' })).status, 204);
    assert.equal(await c.writer.error('ViewerUsage'), 'Not authorized');
    assert.equal((await c.writer.data('ViewerUsage')).viewer.id, SEED.writer);
    await control('/graphql/faults', { operationName: 'Viewer', mode: 'delay', ms: 200 });
    const started = Date.now();
    await c.writer.data('Viewer');
    assert.ok(Date.now() - started >= 190);
    await control('/graphql/faults', { operationName: 'Viewer', mode: 'status', status: 503 });
    assert.equal((await c.writer.run('Viewer')).status, 503);
    assert.equal((await control('/graphql/faults', { mode: 'error' })).status, 400);
  });

  test('the viewer\'s plan switches after the given number of calls', async () => {
    assert.equal((await control('/plan-switch', { login: 'reader@velkora.test', servicePlan: 'team_monthly', afterCalls: 2 })).status, 204);
    const plan = async () => (await c.reader.data('ViewerUsage')).viewer.servicePlan;
    assert.deepEqual([await plan(), await plan(), await plan()], [null, null, 'team_monthly']);
    assert.equal((await c.reader.data('ViewerUsage')).viewer.usage.limits.dailyLimit, 250);
  });

  test('a plan checkout page activates the plan and returns to the plans screen', async () => {
    const { createSubscriptionCheckout } = await c.reader.data('CreateSubscriptionCheckout', { input: { vendorId: 'pro_yearly', redirect: '/library' } });
    assert.equal((await fetch(createSubscriptionCheckout.url)).status, 200);
    const paid = await fetch(`${createSubscriptionCheckout.url}/complete`, { method: 'POST', body: new URLSearchParams({ outcome: 'paid' }), redirect: 'manual' });
    assert.equal(paid.status, 200);
    assert.equal(returnAddress(await paid.text()), `app://localhost/plans?checkout=success&session_id=${createSubscriptionCheckout.id}&redirect=%2Flibrary`);
    assert.equal((await c.reader.data('ViewerUsage')).viewer.servicePlan, 'pro_yearly');
  });

  test('a canceled checkout returns without a plan and cannot be paid afterwards', async () => {
    const { createSubscriptionCheckout } = await c.reader.data('CreateSubscriptionCheckout', { input: { vendorId: 'team_monthly' } });
    assert.match(createSubscriptionCheckout.url, /^https?:\/\/[^/]+\/checkout\/cs_/);
    const complete = (outcome: string) => fetch(`${createSubscriptionCheckout.url}/complete`, { method: 'POST', body: new URLSearchParams({ outcome }), redirect: 'manual' });
    const canceled = await complete('canceled');
    assert.equal(returnAddress(await canceled.text()), 'app://localhost/plans?checkout=canceled');
    assert.equal((await complete('paid')).status, 404);
    assert.equal((await c.reader.data('ViewerUsage')).viewer.usage.limits.monthlyLimit, 50);
  });
});
