import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { SEED } from '../src/store/seed.ts';
import { startWithCallers, type Callers } from './support/callers.ts';
import { GraphqlCaller } from './support/graphql.ts';

let c: Callers;
const D = SEED.docs;

before(async () => {
  c = await startWithCallers();
});
after(() => c.fixture.stop());
beforeEach(() => c.fixture.service.reset());

async function createDocs(caller: GraphqlCaller, count: number, fields: Record<string, unknown> = {}): Promise<string[]> {
  const input = Array.from({ length: count }, (_, i) => ({ name: `Doc ${i + 1}`, content: `Text ${i + 1}`, ...fields }));
  const data = await caller.data('CreateDoc', { input });
  return data.createDoc.map((doc: { id: string }) => doc.id);
}

describe('paging', () => {
  test('offset, limit, totalCount and hasNextPage follow the list', async () => {
    const device = c.device();
    const ids = await createDocs(device, 25);
    const cases = [
      { offset: 0, limit: 20, count: 20, next: true, previous: false },
      { offset: 20, limit: 20, count: 5, next: false, previous: true },
      { offset: 25, limit: 20, count: 0, next: false, previous: true },
      { offset: 5, limit: 5, count: 5, next: true, previous: true },
    ];
    for (const { offset, limit, count, next, previous } of cases) {
      const { device: node } = await device.data('DeviceDocsList', { offset, limit });
      assert.equal(node.docs.nodes.length, count, `offset ${offset}`);
      assert.deepEqual(node.docs.pageInfo, { hasPreviousPage: previous, hasNextPage: next }, `offset ${offset}`);
    }
    const { device: all } = await device.data('DeviceNavigationDocs', { limit: 100 });
    assert.deepEqual(new Set(all.docs.nodes.map((d: { id: string }) => d.id)), new Set(ids));
  });

  test('snapshot lists a whole list and counts read totalCount', async () => {
    const { node } = await c.writer.data('DocDetail', { docId: D.pasta });
    assert.equal(node.comments.totalCount, 2);
    assert.equal(node.saves.totalCount, 0);
    const { node: launch } = await c.writer.data('Doc', { docId: D.launch });
    assert.deepEqual(launch.pages.nodes.map((p: { slug: string }) => p.slug), ['', 'timeline', 'week-1', 'week-2', 'contacts']);
    const { viewer } = await c.reader.data('ViewerAccount');
    assert.deepEqual([viewer.followers.totalCount, viewer.following.totalCount, viewer.docs.totalCount], [0, 2, 1]);
  });

  test('comments page newest first with the client document', async () => {
    const first = await c.reader.data('DocCommentsList', { docId: D.pasta, limit: 1 });
    assert.equal(first.node.comments.nodes[0].id, 'com_pasta_2');
    assert.equal(first.node.comments.pageInfo.hasNextPage, true);
    const second = await c.reader.data('DocCommentsList', { docId: D.pasta, offset: 1, limit: 1 });
    assert.equal(second.node.comments.nodes[0].user.username, 'riley');
    assert.equal(second.node.comments.pageInfo.hasNextPage, false);
  });
});

describe('docs', () => {
  test('CreateDoc without status or access scope makes a restricted draft owned by the caller', async () => {
    const [id] = await createDocs(c.writer, 1);
    const { node } = await c.writer.data('DocDetail', { docId: id });
    assert.deepEqual([node.status, node.accessScope, node.userId, node.viewerCanManage], ['DRAFT', 'RESTRICTED', SEED.writer, true]);
    assert.equal(await c.reader.data('DocDetail', { docId: id }).then((d) => d.node), null);
  });

  test('mutations answer in input order', async () => {
    const ids = await createDocs(c.writer, 3);
    const reversed = [...ids].reverse();
    const updated = await c.writer.data('UpdateDoc', { input: reversed.map((id, i) => ({ id, name: `Renamed ${i}` })) });
    assert.deepEqual(updated.updateDoc.map((d: { id: string }) => d.id), reversed);
    assert.deepEqual(updated.updateDoc.map((d: { name: string }) => d.name), ['Renamed 0', 'Renamed 1', 'Renamed 2']);
    const deleted = await c.writer.data('DeleteDoc', { input: [{ id: ids[1] }, { id: ids[0] }] });
    assert.deepEqual(deleted.deleteDoc.map((d: { id: string; deleted: string | null }) => [d.id, d.deleted !== null]), [[ids[1], true], [ids[0], true]]);
  });

  test('a failing input undoes the whole mutation', async () => {
    const before = (await c.writer.data('UserDocsList', { limit: 100 })).user.docs.nodes.length;
    const message = await c.writer.error('CreateDoc', { input: [{ name: 'Fine' }, { name: 'In a project I cannot edit', projectId: 'proj_missing' }] });
    assert.equal(message, 'Node not found');
    assert.equal((await c.writer.data('UserDocsList', { limit: 100 })).user.docs.nodes.length, before);
  });

  test('a doc is found by id and by owner and slug; DocDetail picks the root page or the page path', async () => {
    const byId = await c.writer.data('DocDetail', { docId: D.launch });
    assert.equal(byId.node.rootPage.isRoot, true);
    assert.equal(byId.node.pageByPath, undefined);
    const byPath = await c.writer.data('DocDetail', { docId: 'studio/launch-checklist', pagePath: ['timeline', 'week-2'], hasPagePath: true });
    assert.equal(byPath.node.id, D.launch);
    assert.equal(byPath.node.rootPage, undefined);
    assert.deepEqual([byPath.node.pageByPath.name, byPath.node.pageByPath.pathSlugs], ['Week 2', ['timeline', 'week-2']]);
    const missing = await c.writer.data('DocDetail', { docId: D.launch, pagePath: ['nowhere'], hasPagePath: true });
    assert.equal(missing.node.pageByPath, null);
  });

  test('UpdateDoc keeps the page tree it is given and drops the pages left out', async () => {
    const { node } = await c.writer.data('Doc', { docId: D.launch });
    const timeline = node.pages.nodes.find((p: { slug: string }) => p.slug === 'timeline');
    const week1 = node.pages.nodes.find((p: { slug: string }) => p.slug === 'week-1');
    const pages = [{ id: timeline.id, name: 'Plan', children: [{ id: week1.id, children: [] }, { name: 'Week 3', slug: 'week-3', content: 'Rest.', children: [] }] }];
    const saved = await c.writer.data('UpdateDoc', { input: [{ id: D.launch, pages }] });
    const outline = saved.updateDoc[0].pages.nodes.map((p: { name: string; isRoot: boolean }) => (p.isRoot ? '(root)' : p.name));
    assert.deepEqual(outline, ['(root)', 'Plan', 'Week 1', 'Week 3']);
  });

  test('only managers transfer ownership, and the new owner loses their share', async () => {
    const notAllowed = await c.reader.error('UpdateDoc', { input: [{ id: D.onboarding, userId: SEED.reader }] });
    assert.equal(notAllowed, 'Not allowed');
    const moved = await c.writer.data('UpdateDoc', { input: [{ id: D.onboarding, userId: SEED.reader }] });
    assert.equal(moved.updateDoc[0].userId, SEED.reader);
    assert.equal(moved.updateDoc[0].activeShares.nodes.some((s: { userId: string }) => s.userId === SEED.reader), false);
  });
});

describe('access rules', () => {
  const cases: { name: string; run: () => Promise<string>; expected: string }[] = [
    { name: 'a reader updating a public doc they do not edit', run: () => c.reader.error('UpdateDoc', { input: [{ id: D.pasta, name: 'Mine now' }] }), expected: 'Not allowed' },
    { name: 'a reader deleting a doc they only edit', run: () => c.reader.error('DeleteDoc', { input: [{ id: D.onboarding }] }), expected: 'Not allowed' },
    { name: 'a signed-out device updating a restricted doc', run: () => c.device().error('UpdateDoc', { input: [{ id: D.notes, name: 'x' }] }), expected: 'Node not found' },
    { name: 'a signed-out device commenting', run: () => c.device().error('CreateComment', { input: [{ docId: D.pasta, content: 'Hi' }] }), expected: 'Not authorized' },
    { name: 'a caller without device or sign-in creating a doc', run: () => new GraphqlCaller(c.fixture).error('CreateDoc', { input: [{ name: 'x' }] }), expected: 'Not authorized' },
    { name: 'an editor giving the admin role', run: () => c.reader.error('CreateShare', { input: [{ docId: D.onboarding, userId: SEED.creator, role: 'ADMIN' }] }), expected: 'Not allowed' },
    { name: 'anyone giving the owner role', run: () => c.writer.error('CreateShare', { input: [{ docId: D.onboarding, userId: SEED.creator, role: 'OWNER' }] }), expected: 'Not allowed' },
    { name: 'a project viewer editing the project', run: () => c.reader.error('UpdateProject', { input: [{ id: SEED.project, name: 'Renamed' }] }), expected: 'Not allowed' },
    { name: 'deleting someone else\'s private answer', run: () => c.device().error('DeleteInteraction', { input: [{ id: 'int_poll_riley' }] }), expected: 'Node not found' },
    { name: 'commenting where comments are off', run: async () => {
      await c.writer.data('UpdateDoc', { input: [{ id: D.quiz, commentsDisabled: true }] });
      return c.reader.error('CreateComment', { input: [{ docId: D.quiz, content: 'Hi' }] });
    }, expected: 'Not allowed' },
  ];
  for (const { name, run, expected } of cases) {
    test(name, async () => assert.equal(await run(), expected));
  }

  test('a viewer-role share reads the doc but cannot edit it', async () => {
    await c.writer.data('UpdateShare', { input: [{ id: 'share_onboarding_reader', role: 'VIEWER' }] });
    const { node } = await c.reader.data('DocDetail', { docId: D.onboarding });
    assert.deepEqual([node.viewerCanEdit, node.viewerCanManage], [false, false]);
    assert.equal(await c.reader.error('UpdateDoc', { input: [{ id: D.onboarding, content: 'Changed' }] }), 'Not allowed');
    const { node: editor } = await c.reader.data('Doc', { docId: D.onboarding });
    assert.equal(editor.pendingShares.nodes.length, 0, 'invitations are for editors');
  });

  test('a reader sees shared interactions and their own, never others\' private ones; managers see all', async () => {
    await c.reader.data('CreateInteraction', { input: [{ docId: D.quiz, componentId: 'q-half', content: { status: 'CORRECT', answer: ['2/4'] } }] });
    const stranger = c.device();
    await stranger.data('CreateInteraction', { input: [{ docId: D.quiz, componentId: 'q-half', content: { status: 'WRONG', answer: ['1/3'] } }] });
    const seen = async (caller: GraphqlCaller) =>
      (await caller.data('DocInteractionsByComponent', { docId: D.quiz, componentId: 'q-half' })).node.interactions.nodes.map((i: { content: { status: string } }) => i.content.status);
    assert.deepEqual(await seen(c.reader), ['CORRECT']);
    assert.deepEqual(await seen(stranger), ['WRONG']);
    assert.deepEqual(await seen(c.writer), ['WRONG', 'CORRECT']);
    const board = (await c.reader.data('DocInteractionsByComponent', { docId: D.onboarding, componentId: 'onboarding-board' })).node.interactions.nodes;
    assert.equal(board.length, 3, 'board cards are shared');
    const responses = (await c.reader.data('DocResponses', { docId: D.intake })).node;
    assert.equal(responses.viewerCanManage, false);
    assert.deepEqual(responses.interactions.nodes.map((i: { userId: string }) => i.userId), [SEED.reader]);
  });

  test('readers\' answers, votes, records and ticks reach only their author and the doc\'s managers, by every way of reading', async () => {
    const [docId] = await createDocs(c.writer, 1, { accessScope: 'ANYONE', status: 'PUBLISHED' });
    const stranger = c.device();
    const answers = [
      { componentId: 'q-half', content: { status: 'CORRECT', answer: 0 } },
      { componentId: 'poll-level', content: { index: 2 } },
      { componentId: 'Submit', content: { kind: 'submit', values: { name: 'Riley' } } },
      { componentId: 'task-list-item-1', content: { kind: 'taskListItem', source: 'markdown', taskKey: 'task-list-item-1', checked: true, label: 'Step' } },
    ];
    const mine = async (caller: GraphqlCaller, tag: string) => {
      const created = await caller.data('CreateInteraction', { input: answers.map((a) => ({ docId, ...a, content: { ...a.content, tag } })) });
      assert.ok(created.createInteraction.every((i: { private: boolean }) => i.private), 'stored private');
    };
    await mine(c.reader, 'reader');
    await mine(stranger, 'stranger');
    const tags = (nodes: { content: { tag: string } }[]) => [...new Set(nodes.map((i) => i.content.tag))].sort();
    const seen = async (caller: GraphqlCaller) => {
      const byComponent = await Promise.all(answers.map(({ componentId }) => caller.data('DocInteractionsByComponent', { docId, componentId })));
      const responses = (await caller.data('DocResponses', { docId })).node.interactions.nodes;
      const detail = (await caller.data('DocDetail', { docId })).node;
      return {
        byComponent: byComponent.map((d) => tags(d.node.interactions.nodes)),
        responses: tags(responses),
        detail: tags(detail.interactions.nodes),
        viewer: tags(detail.viewerInteractions.nodes),
      };
    };
    const only = (tag: string[]) => ({ byComponent: answers.map(() => tag), responses: tag, detail: tag });
    assert.deepEqual(await seen(c.reader), { ...only(['reader']), viewer: ['reader'] });
    assert.deepEqual(await seen(stranger), { ...only(['stranger']), viewer: ['stranger'] });
    assert.deepEqual(await seen(c.writer), { ...only(['reader', 'stranger']), viewer: [] });

    // Editing the doc is not managing it; an admin share is.
    const [share] = (await c.writer.data('CreateShare', { input: [{ docId, userId: SEED.reader, role: 'EDITOR' }] })).createShare;
    assert.deepEqual(await seen(c.reader), { ...only(['reader']), viewer: ['reader'] });
    await c.writer.data('UpdateShare', { input: [{ id: share.id, role: 'ADMIN' }] });
    assert.deepEqual(await seen(c.reader), { ...only(['reader', 'stranger']), viewer: ['reader'] });
  });

  test('private calendar events are for their creator and the managers', async () => {
    const event = { kind: 'calendarEvent', title: 'Coffee', allDay: true, start: '2030-01-03', end: '2030-01-04' };
    const created = await c.reader.data('CreateInteraction', { input: [{ docId: D.onboarding, componentId: 'team-calendar', content: event }] });
    assert.equal(created.createInteraction[0].private, true);
    const titles = async (caller: GraphqlCaller) =>
      (await caller.data('DocInteractionsByComponent', { docId: D.onboarding, componentId: 'team-calendar' })).node.interactions.nodes.map((i: { content: { title: string } }) => i.content.title);
    assert.deepEqual(await titles(c.reader), ['Coffee']);
    assert.deepEqual(await titles(c.writer), ['Coffee', 'Welcome lunch']);
  });

  test('board contributions decide who may add, and a move keeps the column order', async () => {
    const card = (title: string) => ({ docId: D.onboarding, componentId: 'onboarding-board', content: { kind: 'boardItem', title, description: '', columnId: 'todo' } });
    const added = await c.reader.data('CreateInteraction', { input: [card('From the reader')] });
    const id = added.createInteraction[0].id;
    await c.reader.data('UpdateInteraction', { input: [{ id, content: { kind: 'boardItem', columnId: 'todo', beforeId: 'int_card_laptop' } }] });
    const order = (await c.reader.data('DocInteractionsByComponent', { docId: D.onboarding, componentId: 'onboarding-board' })).node.interactions.nodes
      .filter((i: { content: { columnId: string } }) => i.content.columnId === 'todo')
      .sort((a: { content: { position: number } }, b: { content: { position: number } }) => a.content.position - b.content.position)
      .map((i: { content: { title: string } }) => i.content.title);
    assert.deepEqual(order, ['From the reader', 'Collect your laptop', 'Set up accounts']);
    const authorOnly = (await c.writer.data('Doc', { docId: D.onboarding })).node.content.replace('contributions="all"', 'contributions="author"');
    await c.writer.data('UpdateDoc', { input: [{ id: D.onboarding, content: authorOnly }] });
    assert.equal(await c.reader.error('CreateInteraction', { input: [card('Again')] }), 'Not allowed');
    assert.equal(await c.reader.error('DeleteInteraction', { input: [{ id }] }), 'Not allowed');
  });

  test('a closed calendar takes events from its owner only; a shared one shows them to every reader', async () => {
    const content = '<Calendar id="closed" />\n\n<Calendar id="open" contributions="shared" />';
    const [docId] = await createDocs(c.writer, 1, { content, accessScope: 'ANYONE' });
    const event = (componentId: string) => ({ docId, componentId, content: { kind: 'calendarEvent', title: 'Swim', allDay: true, start: '2030-01-03', end: '2030-01-04' } });
    assert.equal(await c.reader.error('CreateInteraction', { input: [event('closed')] }), 'Not allowed');
    await c.writer.data('CreateInteraction', { input: [event('closed')] });
    const [mine] = (await c.reader.data('CreateInteraction', { input: [event('open')] })).createInteraction;
    assert.equal(mine.private, false);
    const titles = async (caller: GraphqlCaller, componentId: string) =>
      (await caller.data('DocInteractionsByComponent', { docId, componentId })).node.interactions.nodes.length;
    assert.deepEqual([await titles(c.reader, 'closed'), await titles(c.reader, 'open'), await titles(c.writer, 'open')], [1, 1, 1]);
    // Only its creator and the managers change an event.
    const [theirs] = (await c.writer.data('CreateInteraction', { input: [event('open')] })).createInteraction;
    assert.equal(await c.reader.error('UpdateInteraction', { input: [{ id: theirs.id, content: { title: 'Mine now' } }] }), 'Not allowed');
    assert.equal(await c.reader.error('DeleteInteraction', { input: [{ id: theirs.id }] }), 'Not allowed');
    await c.writer.data('DeleteInteraction', { input: [{ id: mine.id }] });
  });

  test('a booking is seen by the reader who made it and the managers, and is theirs to cancel', async () => {
    const [docId] = await createDocs(c.writer, 1, { content: '<Booking id="tour" />', accessScope: 'ANYONE' });
    const booking = { status: 'submitted', slot: { start: '2030-01-03T09:00:00', end: '2030-01-03T09:30:00', timezone: 'Europe/Lisbon', duration: 30 } };
    const [made] = (await c.reader.data('CreateInteraction', { input: [{ docId, componentId: 'tour', content: booking }] })).createInteraction;
    assert.equal(made.private, true);
    const stranger = c.device('device-stranger');
    const seen = async (caller: GraphqlCaller) => (await caller.data('DocInteractionsByComponent', { docId, componentId: 'tour' })).node.interactions.nodes.length;
    assert.deepEqual([await seen(c.reader), await seen(c.writer), await seen(stranger)], [1, 1, 0]);
    assert.equal(await stranger.error('DeleteInteraction', { input: [{ id: made.id }] }), 'Node not found');
    await c.reader.data('DeleteInteraction', { input: [{ id: made.id }] });
    assert.equal(await seen(c.writer), 0);
  });

  test('a signed-out device sees only its own docs and saves', async () => {
    const mine = c.device('device-mine');
    const other = c.device('device-other');
    const [id] = await createDocs(mine, 1);
    assert.deepEqual((await mine.data('DeviceDocsList')).device.docs.nodes.map((d: { id: string }) => d.id), [id]);
    assert.deepEqual((await other.data('DeviceDocsList')).device.docs.nodes, []);
    assert.equal((await other.data('DocDetail', { docId: id })).node, null);
    assert.equal((await mine.data('DocDetail', { docId: id })).node.viewerCanManage, true);
    await mine.data('CreateSave', { input: [{ docId: D.pasta }] });
    assert.equal((await mine.data('DeviceSavesList')).device.saves.nodes.length, 1);
    assert.equal((await other.data('DeviceSavesList')).device.saves.nodes.length, 0);
  });

  test('contact fields are the account holder\'s own', async () => {
    const { user } = await c.reader.data('UserDetail', { userId: 'wren' });
    assert.equal(user.id, SEED.writer);
    const { shareCandidates } = await c.reader.data('ShareCandidates', { search: 'wren' });
    assert.deepEqual(shareCandidates.nodes.map((u: { email: string | null }) => u.email), [null]);
    const exact = await c.reader.data('ShareCandidates', { search: 'writer@velkora.test' });
    assert.deepEqual(exact.shareCandidates.nodes.map((u: { email: string | null }) => u.email), ['writer@velkora.test']);
  });
});

describe('accounts and lists', () => {
  test('UpdateUser with only currency, or only name and username, changes the viewer', async () => {
    await c.reader.data('UpdateUser', { input: [{ currency: 'EUR' }] });
    assert.equal((await c.reader.raw('{ viewer { currency } }')).data?.viewer.currency, 'EUR');
    await c.reader.data('UpdateUser', { input: [{ name: 'Riley R.', username: 'rileyr' }] });
    assert.equal((await c.reader.data('UserUsername', { username: 'rileyr' })).user.id, SEED.reader);
    assert.equal(await c.reader.error('UpdateUser', { input: [{ username: 'wren' }] }), 'Username is already being used.');
    assert.equal(await c.reader.error('UpdateUser', { input: [{ id: SEED.writer, name: 'x' }] }), 'Not allowed');
  });

  test('the account screens read counts, check usernames and keep an uploaded avatar', async () => {
    const { viewer } = await c.reader.data('ViewerAccount');
    assert.equal(viewer.id, SEED.reader);
    for (const list of ['docs', 'followers', 'following']) assert.equal(typeof viewer[list].totalCount, 'number', list);
    assert.equal(viewer.organizations.nodes.length > 0, true, 'Riley is an editor of the studio');
    assert.equal((await c.reader.data('UserUsername', { username: 'wren' })).user.id, SEED.writer);
    assert.equal((await c.reader.data('UserUsername', { username: 'nobody-has-this' })).user, null);
    const uploaded = async (caller: typeof c.reader, mimeType: string, access = 'PUBLIC') => {
      const { createSignedUrl } = await caller.data('CreateSignedUrl', { mimeType, access, fieldName: 'avatar' });
      await fetch(createSignedUrl.signedUrl, { method: 'PUT', headers: { 'content-type': mimeType }, body: 'image bytes' });
      return createSignedUrl.key as string;
    };
    const avatarOf = (id: string) => ({ id, kind: 'UPLOAD', mimeType: 'image/png', width: 96, height: 96, size: 420 });
    const key = await uploaded(c.reader, 'image/png');
    const [updated] = (await c.reader.data('UpdateUser', { input: [{ id: SEED.reader, avatar: avatarOf(key) }] })).updateUser;
    assert.equal(updated.avatar.uri.endsWith(`/uploads/${encodeURIComponent(key)}`), true);
    assert.equal((await c.reader.data('ViewerEdit')).viewer.avatar.id, key);
    assert.equal((await c.reader.data('UpdateUser', { input: [{ id: SEED.reader, avatar: avatarOf(key) }] })).updateUser[0].avatar.id, key, 'the stored avatar may be sent back');
    const { createSignedUrl: unsent } = await c.reader.data('CreateSignedUrl', { mimeType: 'image/png' });
    for (const [why, id] of [
      ['an id no upload has', 'up_made_up.png'],
      ["another account's upload", await uploaded(c.writer, 'image/png')],
      ['a private upload', await uploaded(c.reader, 'image/png', 'PRIVATE')],
      ['an upload whose bytes never came', unsent.key],
    ]) {
      assert.equal(await c.reader.error('UpdateUser', { input: [{ id: SEED.reader, avatar: avatarOf(id) }] }), 'Upload not found', why);
    }
    assert.equal((await c.reader.data('ViewerEdit')).viewer.avatar.id, key, 'a refused avatar changes nothing');
    await c.reader.data('UpdateUser', { input: [{ id: SEED.reader, avatar: null }] });
    assert.equal((await c.reader.data('ViewerEdit')).viewer.avatar, null);
  });

  test('DeleteUser without variables deletes the viewer\'s own account', async () => {
    const answer = await c.reader.raw(`mutation DeleteUser($input: [DeleteUserInput]) { deleteUser(input: $input) { id deleted: lastOnline } }`);
    assert.equal(answer.data?.deleteUser[0].id, SEED.reader);
    assert.equal((await c.reader.data('ViewerIdentity')).viewer, null);
  });

  test('public discovery filters by category, template, collection, search and tag', async () => {
    const ids = async (variables: Record<string, unknown>) =>
      (await c.device().data('DocsList', variables)).doc.docs.nodes.map((d: { id: string }) => d.id).sort();
    assert.deepEqual(await ids({ category: ['RECIPE'] }), [D.pasta]);
    assert.deepEqual(await ids({ template: true, collection: 'lesson-plans', language: ['EN'] }), [D.quiz, D.verbs].sort());
    assert.deepEqual(await ids({ search: 'lisbon' }), [D.lisbon]);
    assert.deepEqual(await ids({ tag: 'DINNER' }), [D.pasta]);
    assert.equal((await ids({})).includes(D.onboarding), false, 'restricted docs are not listed');
    const collections = (await c.device().data('TemplateCollections', { language: ['EN'] })).templateCollections;
    assert.equal(collections.length, 24);
    assert.equal(collections.find((col: { slug: string }) => col.slug === 'assessments').count, 1);
  });

  test('follows, saves and the viewer\'s shares list', async () => {
    await c.writer.data('CreateFollower', { input: [{ followId: SEED.reader }] });
    assert.equal((await c.writer.data('User', { userId: 'riley' })).user.isFollowing, true);
    assert.deepEqual((await c.writer.data('UserFollowersList', { userId: SEED.reader })).user.followers.nodes.map((u: { id: string }) => u.id), [SEED.writer]);
    const unfollowed = await c.writer.data('DeleteFollower', { input: [{ followId: SEED.reader }] });
    assert.notEqual(unfollowed.deleteFollower[0].deleted, null);
    assert.equal(await c.writer.error('CreateFollower', { input: [{ followId: SEED.writer }] }), 'Not allowed');
    const shared = (await c.reader.data('ViewerSharesList')).viewer.shares.nodes.map((s: { doc: { id: string } }) => s.doc.id);
    assert.deepEqual(shared, [D.onboarding]);
    const save = (await c.reader.data('CreateSave', { input: [{ docId: D.quiz }] })).createSave[0];
    assert.equal((await c.reader.data('CreateSave', { input: [{ docId: D.quiz }] })).createSave[0].id, save.id, 'one save a doc');
    await c.reader.data('DeleteSave', { input: [{ id: save.id }] });
    assert.deepEqual((await c.reader.data('ViewerSavesList')).viewer.saves.nodes.map((s: { doc: { id: string } }) => s.doc.id), [D.lisbon]);
  });

  test('projects by role: members see the project, admins manage members, sources need editors', async () => {
    const list = (await c.reader.data('ProjectsList', { userId: SEED.studio })).user.projects.nodes;
    assert.deepEqual(list.map((p: { id: string; viewerRole: string }) => [p.id, p.viewerRole]), [[SEED.project, 'EDITOR']]);
    const detail = (await c.reader.data('ProjectDetail', { projectId: SEED.project, includeDocs: true })).node;
    assert.deepEqual(detail.docs.nodes.map((d: { id: string }) => d.id), [D.launch]);
    await c.reader.data('CreateSource', { input: [{ projectId: SEED.project, title: 'Notes', kind: 'TEXT', contentText: 'Keep it short.' }] });
    const failed = await c.reader.data('CreateSource', { input: [{ projectId: SEED.project, title: 'Image', kind: 'FILE', mimeType: 'image/png', uri: 'x', size: 1 }] });
    assert.equal(failed.createSource[0].status, 'FAILED');
    assert.equal(await c.reader.error('CreateShare', { input: [{ projectId: SEED.project, userId: SEED.creator, role: 'EDITOR' }] }), 'Not allowed');
    const shares = await c.writer.data('CreateShare', { input: [{ projectId: SEED.project, email: 'New@Example.com', role: 'VIEWER' }, { projectId: SEED.project, phone: '+351 912 345 678' }] });
    assert.deepEqual(shares.createShare.map((s: { status: string; email: string; phone: string }) => [s.status, s.email, s.phone]), [['PENDING', 'new@example.com', null], ['PENDING', null, '351912345678']]);
  });

  describe('those who do not manage may not change an organization, its project, members or invitations', () => {
    // Riley is an editor of the studio and so of its project: editing docs and sources, nothing else.
    const refused: { name: string; run: () => Promise<string> }[] = [
      { name: 'renaming the organization', run: () => c.reader.error('UpdateUser', { input: [{ id: SEED.studio, name: 'Mine now' }] }) },
      { name: 'deleting the project', run: () => c.reader.error('DeleteProject', { input: [{ id: SEED.project }] }) },
      { name: 'handing the project to themselves', run: () => c.reader.error('UpdateProject', { input: [{ id: SEED.project, userId: SEED.reader }] }) },
      { name: 'changing a member\'s role', run: () => c.reader.error('UpdateShare', { input: [{ id: 'share_launch_ana', role: 'EDITOR' }] }) },
      { name: 'removing a member', run: () => c.reader.error('DeleteShare', { input: [{ id: 'share_launch_ana' }] }) },
      { name: 'inviting by e-mail', run: () => c.reader.error('CreateShare', { input: [{ projectId: SEED.project, email: 'friend@example.com', role: 'VIEWER' }] }) },
      { name: 'withdrawing an invitation', run: () => c.reader.error('DeleteShare', { input: [{ id: 'share_launch_partner' }] }) },
    ];
    for (const { name, run } of refused) test(name, async () => assert.equal(await run(), 'Not allowed'));

    test('a project viewer may read the sources but not add, change or remove them', async () => {
      const project = (await c.writer.data('CreateProject', { input: [{ name: 'Garden club' }] })).createProject[0];
      await c.writer.data('CreateShare', { input: [{ projectId: project.id, userId: SEED.reader, role: 'VIEWER' }] });
      const source = (await c.writer.data('CreateSource', { input: [{ projectId: project.id, title: 'Rules', kind: 'TEXT', contentText: 'Water at dawn.' }] })).createSource[0];
      const { node } = await c.reader.data('ProjectDetail', { projectId: project.id, includeSources: true });
      assert.deepEqual([node.viewerRole, node.sources.nodes.map((s: { id: string }) => s.id)], ['VIEWER', [source.id]]);
      assert.equal(await c.reader.error('CreateSource', { input: [{ projectId: project.id, title: 'Mine', kind: 'TEXT', contentText: 'x' }] }), 'Not allowed');
      assert.equal(await c.reader.error('UpdateSource', { input: [{ id: source.id, title: 'Mine' }] }), 'Not allowed');
      assert.equal(await c.reader.error('DeleteSource', { input: [{ id: source.id }] }), 'Not allowed');
    });
  });

  test('an invitation is taken by whoever follows its link, once, and never by the owner', async () => {
    const accept = (body: Record<string, unknown>) =>
      fetch(`${c.fixture.controlOrigin}/__control/invitations/accept`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
    const project = (await c.reader.data('CreateProject', { input: [{ name: 'Book club' }] })).createProject[0];
    const [invitation] = (await c.reader.data('CreateShare', { input: [{ projectId: project.id, email: 'wren.at.home@example.com', role: 'EDITOR' }] })).createShare;
    assert.equal((await accept({ shareId: invitation.id, userId: SEED.reader })).status, 400, 'the owner does not take it');
    const answer = await accept({ shareId: invitation.id, login: 'writer@velkora.test' });
    assert.equal(answer.status, 200);
    const { node } = await c.reader.data('ProjectEdit', { projectId: project.id });
    assert.deepEqual(node.activeShares.nodes.map((s: { userId: string; role: string }) => [s.userId, s.role]), [[SEED.writer, 'EDITOR']]);
    assert.deepEqual(node.pendingShares.nodes, []);
    const listed = (await c.writer.data('ProjectsList', {})).user.projects.nodes.map((p: { id: string; viewerRole: string }) => [p.id, p.viewerRole]);
    assert.deepEqual(listed.find(([id]: [string]) => id === project.id), [project.id, 'EDITOR']);
    assert.equal((await accept({ shareId: invitation.id, login: 'writer@velkora.test' })).status, 400, 'taken once');
  });

  test('usage follows the plan, and the device counts for itself', async () => {
    const writer = (await c.writer.data('ViewerUsage')).viewer;
    assert.deepEqual([writer.servicePlan, writer.usage.limits.dailyLimit, writer.usage.limits.servicePlan], ['pro_monthly', 100, 'pro_monthly']);
    const device = (await c.device().data('Device')).device;
    assert.deepEqual([device.usage.dailyCount, device.usage.limits.dailyLimit, device.usage.limits.canUse], [0, 10, true]);
    assert.equal((await c.reader.data('User', { userId: SEED.writer })).user.servicePlan, undefined);
  });
});

describe('the doc editor share list', () => {
  test('an editor adds a user and an invitation; shares they may not remove stay when left out', async () => {
    const shares = [{ id: 'share_onboarding_reader', role: 'EDITOR' }, { userId: SEED.creator }, { email: ' New@Example.com ' }];
    const saved = (await c.reader.data('UpdateDoc', { input: [{ id: D.onboarding, shares }] })).updateDoc[0];
    const active = saved.activeShares.nodes.map((s: { userId: string; role: string }) => [s.userId, s.role]).sort();
    const pending = saved.pendingShares.nodes.map((s: { email: string; createdBy: string }) => [s.email, s.createdBy]).sort();
    assert.deepEqual(active, [[SEED.creator, 'VIEWER'], [SEED.reader, 'EDITOR']].sort());
    assert.deepEqual(pending, [['guest@example.com', SEED.writer], ['new@example.com', SEED.reader]]);
  });

  test('an editor who does not manage may not give the admin role through it', async () => {
    const shares = [{ id: 'share_onboarding_reader', role: 'EDITOR' }, { userId: SEED.creator, role: 'ADMIN' }];
    assert.equal(await c.reader.error('UpdateDoc', { input: [{ id: D.onboarding, shares }] }), 'Not allowed');
  });
});
