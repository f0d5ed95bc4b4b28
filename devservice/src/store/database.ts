// The stand-in's data: SQLite through better-sqlite3, in memory for tests or in a file for development.
import Sqlite, { type Database } from 'better-sqlite3';
import type * as R from './records.ts';
import { Table } from './table.ts';

const TEXT = 'text' as const;
const INT = 'integer' as const;
const BOOL = 'boolean' as const;
const JSON_ = 'json' as const;

export class Store {
  readonly db: Database;
  readonly users: Table<R.UserRecord>;
  readonly members: Table<R.MemberRecord>;
  readonly docs: Table<R.DocRecord>;
  readonly pages: Table<R.PageRecord>;
  readonly shares: Table<R.ShareRecord>;
  readonly interactions: Table<R.InteractionRecord>;
  readonly comments: Table<R.CommentRecord>;
  readonly saves: Table<R.SaveRecord>;
  readonly followers: Table<R.FollowerRecord>;
  readonly projects: Table<R.ProjectRecord>;
  readonly sources: Table<R.SourceRecord>;
  readonly chats: Table<R.ChatRecord>;
  readonly cards: Table<R.CardRecord>;
  readonly charges: Table<R.ChargeRecord>;
  readonly payouts: Table<R.PayoutRecord>;
  readonly memberships: Table<R.MembershipRecord>;
  readonly uploads: Table<R.UploadRecord>;
  readonly usage: Table<R.UsageRecord>;
  readonly checkouts: Table<R.CheckoutRecord>;

  /** `file` is a path, or ":memory:". */
  constructor(file: string) {
    this.db = new Sqlite(file);
    this.db.pragma('journal_mode = WAL');
    const db = this.db;
    this.users = new Table<R.UserRecord>(db, 'users', 'User', {
      id: TEXT, name: TEXT, username: TEXT, email: TEXT, phoneNumber: TEXT, description: TEXT, lastOnline: TEXT,
      isOrganization: BOOL, subscriptionEnabled: BOOL, subscriptionPrice: TEXT, subscriptionInterval: TEXT,
      servicePlan: TEXT, currency: TEXT, zoneinfo: TEXT, googleSub: TEXT, appleSub: TEXT, avatar: JSON_, cover: JSON_,
      created: TEXT, deleted: TEXT,
    });
    this.members = new Table<R.MemberRecord>(db, 'members', 'Member', { id: TEXT, orgId: TEXT, userId: TEXT, role: TEXT });
    this.docs = new Table<R.DocRecord>(db, 'docs', 'Doc', {
      id: TEXT, userId: TEXT, projectId: TEXT, deviceId: TEXT, name: TEXT, summary: TEXT, tags: JSON_, slug: TEXT,
      category: TEXT, subCategory: TEXT, status: TEXT, accessScope: TEXT, listedPublicly: BOOL, featured: BOOL,
      template: BOOL, commentsDisabled: BOOL, savesDisabled: BOOL, language: TEXT, content: TEXT, avatar: JSON_,
      cover: JSON_, collections: JSON_, created: TEXT, modified: TEXT, deleted: TEXT,
    });
    this.pages = new Table<R.PageRecord>(db, 'pages', 'Page', {
      id: TEXT, docId: TEXT, parentPageId: TEXT, name: TEXT, slug: TEXT, summary: TEXT, content: TEXT, position: INT,
      isRoot: BOOL, created: TEXT, modified: TEXT,
    });
    this.shares = new Table<R.ShareRecord>(db, 'shares', 'Share', {
      id: TEXT, docId: TEXT, projectId: TEXT, userId: TEXT, email: TEXT, phone: TEXT, role: TEXT, status: TEXT,
      createdBy: TEXT, created: TEXT,
    });
    this.interactions = new Table<R.InteractionRecord>(db, 'interactions', 'Interaction', {
      id: TEXT, docId: TEXT, componentId: TEXT, userId: TEXT, deviceId: TEXT, private: BOOL, content: JSON_,
      created: TEXT, modified: TEXT,
    });
    this.comments = new Table<R.CommentRecord>(db, 'comments', 'Comment', { id: TEXT, docId: TEXT, userId: TEXT, content: TEXT, created: TEXT });
    this.saves = new Table<R.SaveRecord>(db, 'saves', 'Save', {
      id: TEXT, docId: TEXT, userId: TEXT, deviceId: TEXT, created: TEXT, deleted: TEXT,
    });
    this.followers = new Table<R.FollowerRecord>(db, 'followers', 'Follower', {
      id: TEXT, followId: TEXT, userId: TEXT, created: TEXT, deleted: TEXT,
    });
    this.projects = new Table<R.ProjectRecord>(db, 'projects', 'Project', {
      id: TEXT, userId: TEXT, name: TEXT, description: TEXT, contextSummary: TEXT, created: TEXT, modified: TEXT,
    });
    this.sources = new Table<R.SourceRecord>(db, 'sources', 'Source', {
      id: TEXT, projectId: TEXT, userId: TEXT, title: TEXT, kind: TEXT, mimeType: TEXT, uri: TEXT, size: INT,
      contentText: TEXT, summary: TEXT, status: TEXT, error: TEXT, created: TEXT, modified: TEXT,
    });
    this.chats = new Table<R.ChatRecord>(db, 'chats', 'Chat', {
      id: TEXT, docId: TEXT, userId: TEXT, title: TEXT, summary: TEXT, messages: JSON_, created: TEXT, modified: TEXT,
    });
    this.cards = new Table<R.CardRecord>(db, 'cards', 'Card', { id: TEXT, userId: TEXT, serviceCardId: TEXT, serviceData: JSON_, created: TEXT });
    this.charges = new Table<R.ChargeRecord>(db, 'charges', 'Charge', {
      id: TEXT, docId: TEXT, userId: TEXT, componentId: TEXT, service: TEXT, servicePaymentId: TEXT,
      serviceRefundId: TEXT, amount: 'real', currency: TEXT, status: TEXT, clientSecret: TEXT, created: TEXT, deleted: TEXT,
    });
    this.payouts = new Table<R.PayoutRecord>(db, 'payouts', 'Payout', {
      id: TEXT, userId: TEXT, defaultForCurrency: BOOL, currency: TEXT, serviceAccountId: TEXT, service: TEXT,
      accountLink: TEXT, serviceData: JSON_, serviceBalance: JSON_, servicePayouts: JSON_, created: TEXT,
    });
    this.memberships = new Table<R.MembershipRecord>(db, 'memberships', 'Membership', {
      id: TEXT, vendorId: TEXT, subscriberId: TEXT, service: TEXT, serviceSubscriptionId: TEXT, status: TEXT,
      serviceData: JSON_, created: TEXT, deleted: TEXT,
    });
    this.uploads = new Table<R.UploadRecord>(db, 'uploads', 'Upload', {
      id: TEXT, mimeType: TEXT, access: TEXT, docId: TEXT, fieldName: TEXT, originalName: TEXT, extension: TEXT,
      userId: TEXT, deviceId: TEXT, bytes: 'blob', created: TEXT,
    });
    this.usage = new Table<R.UsageRecord>(db, 'usage', 'Usage', { id: TEXT, subjectId: TEXT, day: TEXT, count: INT });
    this.checkouts = new Table<R.CheckoutRecord>(db, 'checkouts', 'Checkout', {
      id: TEXT, userId: TEXT, vendorId: TEXT, redirect: TEXT, status: TEXT, created: TEXT,
    });
    for (const table of this.#tables()) db.exec(table.ddl);
  }

  #tables(): { ddl: string }[] {
    return [
      this.users, this.members, this.docs, this.pages, this.shares, this.interactions, this.comments, this.saves,
      this.followers, this.projects, this.sources, this.chats, this.cards, this.charges, this.payouts,
      this.memberships, this.uploads, this.usage, this.checkouts,
    ];
  }

  /** Every table emptied, for a reset to the seed. */
  clear(): void {
    const names = this.db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'").all() as { name: string }[];
    this.transaction(() => {
      for (const { name } of names) this.db.prepare(`DELETE FROM "${name.replace(/"/g, '""')}"`).run();
    });
  }

  transaction<T>(work: () => T): T {
    return this.db.transaction(work)();
  }

  close(): void {
    this.db.close();
  }
}
