import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { ACCOUNT, PASSWORD, startDevService, type Fixture } from './support/fixture.ts';

let fixture: Fixture;
before(async () => {
  fixture = await startDevService();
});
after(() => fixture.stop());
beforeEach(() => fixture.service.reset());

const session = (cookie = '') =>
  fetch(`${fixture.origin}/api/auth/session`, { headers: cookie ? { cookie } : {} }).then(async (r) => ({
    cache: r.headers.get('cache-control'),
    body: await r.json(),
  }));

const sso = (body: unknown) =>
  fetch(`${fixture.origin}/api/auth/sso`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });

const login = (form: Record<string, string>) =>
  fetch(`${fixture.origin}/api/auth/sso/login`, { method: 'POST', body: new URLSearchParams(form), redirect: 'manual' });

describe('the web site sign-in used by the completion page', () => {
  test('a new browser is not signed in; single sign-on with the account signs it in and returns to the page', async () => {
    assert.deepEqual(await session(), { cache: 'no-store', body: { authenticated: false } });
    const started = await sso({ redirect: '/desktop/auth/complete' });
    assert.equal(started.status, 200);
    const { authorizationUrl } = (await started.json()) as { authorizationUrl: string };
    const form = await fetch(authorizationUrl);
    assert.match(await form.text(), /name="redirect" value="\/desktop\/auth\/complete"/);

    const refused = await login({ redirect: '/desktop/auth/complete', login: ACCOUNT.login, password: `${PASSWORD}x` });
    assert.equal(refused.status, 401);
    assert.equal(refused.headers.get('set-cookie'), null);

    const accepted = await login({ redirect: '/desktop/auth/complete', login: ACCOUNT.login, password: PASSWORD });
    assert.equal(accepted.status, 303);
    assert.equal(accepted.headers.get('location'), '/desktop/auth/complete');
    const cookie = accepted.headers.get('set-cookie')!.split(';')[0]!;
    assert.deepEqual((await session(cookie)).body, { authenticated: true });

    fixture.service.reset();
    assert.deepEqual((await session(cookie)).body, { authenticated: false });
  });

  test('single sign-on returns only to paths of the site', async () => {
    for (const redirect of ['//evil.example/', '/\\evil.example', 'https://evil.example/', '/\t/evil.example', 7]) {
      assert.equal((await sso({ redirect })).status, 400, JSON.stringify(redirect));
    }
    assert.equal((await login({ redirect: '//evil.example/', login: ACCOUNT.login, password: PASSWORD })).status, 400);
  });
});
