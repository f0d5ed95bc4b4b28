import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { SEED } from '../src/store/seed.ts';
import { FINDING_SEED, FINDING_UPLOAD_TEXT } from '../src/store/seed-finding.ts';
import { startWithCallers, type Callers } from './support/callers.ts';

let c: Callers;

before(async () => {
  c = await startWithCallers();
});
after(() => c.fixture.stop());
beforeEach(() => c.fixture.service.reset());

async function addSignupForm(userId: string): Promise<{ docId: string; uploadId: string }> {
  const response = await fetch(`${c.fixture.controlOrigin}/__control/responses/signup-form`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ userId }),
    signal: AbortSignal.timeout(5_000),
  });
  assert.equal(response.status, 200);
  return (await response.json()) as { docId: string; uploadId: string };
}

describe('finding and sharing seed', () => {
  test('a tag with a slash finds its public doc', async () => {
    const { doc } = await c.device().data('DocsList', { tag: FINDING_SEED.tag, limit: 20 });
    assert.deepEqual(doc.docs.nodes.map((d: { id: string }) => d.id), [FINDING_SEED.docs.garden]);
  });

  test('the sign-up form\'s manager sees its submission and downloads the private file; others cannot', async () => {
    assert.deepEqual(await addSignupForm(SEED.reader), { docId: FINDING_SEED.docs.signup, uploadId: FINDING_SEED.upload });
    const { node } = await c.reader.data('DocResponses', { docId: FINDING_SEED.docs.signup });
    assert.equal(node.viewerCanManage, true);
    assert.deepEqual(node.interactions.nodes.map((i: { content: { kind: string } }) => i.content.kind), ['submit']);
    // The control side reads the same stored records, for tests that check what a reader's submit stored.
    const stored = await fetch(`${c.fixture.controlOrigin}/__control/docs/${FINDING_SEED.docs.signup}/interactions?componentId=${node.interactions.nodes[0].componentId}`);
    assert.deepEqual(((await stored.json()) as Array<{ id: string }>).map((i) => i.id), [node.interactions.nodes[0].id]);
    const { createMediaDownloadUrl } = await c.reader.data('CreateMediaDownloadUrl', { mediaId: FINDING_SEED.upload });
    const download = await fetch(createMediaDownloadUrl.signedUrl);
    assert.deepEqual([download.status, await download.text()], [200, FINDING_UPLOAD_TEXT]);
    assert.match(await c.device().error('CreateMediaDownloadUrl', { mediaId: FINDING_SEED.upload }), /not found/i);
  });

  test('the restricted form is hidden from others, and a form its reader does not manage says so', async () => {
    await addSignupForm(SEED.reader);
    assert.equal((await c.writer.data('DocResponses', { docId: FINDING_SEED.docs.signup })).node, null);
    const { node } = await c.reader.data('DocResponses', { docId: SEED.docs.intake });
    assert.equal(node.viewerCanManage, false);
  });

  test('a preview being rendered reads PROCESSING for the asked answers, then READY with pictures anyone may load', async () => {
    const started = await fetch(`${c.fixture.controlOrigin}/__control/docs/${SEED.docs.notes}/preview`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ processingAnswers: 2 }),
      signal: AbortSignal.timeout(5_000),
    });
    assert.equal(started.status, 204);
    const previewOfNotes = async () => {
      const { user } = await c.reader.data('UserDocsList', {});
      return user.docs.nodes.find((d: { id: string }) => d.id === SEED.docs.notes).preview;
    };
    assert.deepEqual([(await previewOfNotes()).status, (await previewOfNotes()).status], ['PROCESSING', 'PROCESSING']);
    const ready = await previewOfNotes();
    assert.equal(ready.status, 'READY');
    for (const url of [ready.lightUrl, ready.darkUrl]) {
      const picture = await fetch(url);
      assert.deepEqual([picture.status, picture.headers.get('content-type')], [200, 'image/svg+xml']);
      assert.match(await picture.text(), /Reading notes/);
    }
    assert.equal((await previewOfNotes()).status, 'READY');
  });
});
