import { createHash, timingSafeEqual } from 'node:crypto';

export interface TestAccount {
  login: string;
  sub: string;
  name: string;
}

export const TEST_ACCOUNTS: readonly TestAccount[] = [
  { login: 'reader@velkora.test', sub: 'user-reader', name: 'Test Reader' },
  { login: 'writer@velkora.test', sub: 'user-writer', name: 'Test Writer' },
];

function digest(text: string): Buffer {
  return createHash('sha256').update(text, 'utf8').digest();
}

/** The test accounts; they share one password that the caller supplies (never a built-in one). */
export class AccountDirectory {
  readonly all: readonly TestAccount[];
  readonly #passwordDigest: Buffer;

  constructor(password: string, accounts: readonly TestAccount[] = TEST_ACCOUNTS) {
    if (password === '') throw new Error('the test password must not be empty');
    this.all = accounts;
    this.#passwordDigest = digest(password);
  }

  authenticate(login: string, password: string): TestAccount | undefined {
    const account = this.all.find((a) => a.login === login);
    const passwordMatches = timingSafeEqual(digest(password), this.#passwordDigest);
    return account !== undefined && passwordMatches ? account : undefined;
  }

  find(sub: string): TestAccount | undefined {
    return this.all.find((a) => a.sub === sub);
  }
}
