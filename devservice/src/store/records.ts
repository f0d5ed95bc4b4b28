// What the store keeps, one interface a table. Times are ISO 8601 text; `deleted` set means "in the bin".
export interface Artwork {
  id: string;
  kind: string | null;
  presetKey: string | null;
  width: number | null;
  height: number | null;
  size: number | null;
  mimeType: string | null;
}

export interface UserRecord {
  id: string;
  name: string | null;
  username: string | null;
  email: string | null;
  phoneNumber: string | null;
  description: string | null;
  lastOnline: string | null;
  isOrganization: boolean;
  subscriptionEnabled: boolean;
  subscriptionPrice: string | null;
  subscriptionInterval: string | null;
  servicePlan: string | null;
  currency: string | null;
  zoneinfo: string | null;
  googleSub: string | null;
  appleSub: string | null;
  avatar: Artwork | null;
  cover: Artwork | null;
  created: string;
  deleted: string | null;
}

/** A member of an organization account, with OWNER, ADMIN, EDITOR or VIEWER. */
export interface MemberRecord {
  id: string;
  orgId: string;
  userId: string;
  role: string;
}

export interface DocRecord {
  id: string;
  userId: string | null;
  projectId: string | null;
  deviceId: string | null;
  name: string | null;
  summary: string | null;
  tags: string[];
  slug: string | null;
  category: string | null;
  subCategory: string | null;
  status: string;
  accessScope: string;
  listedPublicly: boolean;
  featured: boolean;
  template: boolean;
  commentsDisabled: boolean;
  savesDisabled: boolean;
  language: string | null;
  content: string | null;
  avatar: Artwork | null;
  cover: Artwork | null;
  collections: string[];
  created: string;
  modified: string;
  deleted: string | null;
}

export interface PageRecord {
  id: string;
  docId: string;
  parentPageId: string | null;
  name: string | null;
  slug: string | null;
  summary: string | null;
  content: string | null;
  position: number;
  isRoot: boolean;
  created: string;
  modified: string;
}

export interface ShareRecord {
  id: string;
  docId: string | null;
  projectId: string | null;
  userId: string | null;
  email: string | null;
  phone: string | null;
  role: string;
  status: string;
  createdBy: string | null;
  created: string;
}

export interface InteractionRecord {
  id: string;
  docId: string;
  componentId: string;
  userId: string | null;
  deviceId: string | null;
  private: boolean;
  content: unknown;
  created: string;
  modified: string;
}

export interface CommentRecord {
  id: string;
  docId: string;
  userId: string;
  content: string;
  created: string;
}

export interface SaveRecord {
  id: string;
  docId: string;
  userId: string | null;
  deviceId: string | null;
  created: string;
  deleted: string | null;
}

export interface FollowerRecord {
  id: string;
  followId: string;
  userId: string;
  created: string;
  deleted: string | null;
}

export interface ProjectRecord {
  id: string;
  userId: string;
  name: string;
  description: string | null;
  contextSummary: string | null;
  created: string;
  modified: string;
}

export interface SourceRecord {
  id: string;
  projectId: string;
  userId: string;
  title: string | null;
  kind: string;
  mimeType: string | null;
  uri: string | null;
  size: number | null;
  contentText: string | null;
  summary: string | null;
  status: string;
  error: string | null;
  created: string;
  modified: string;
}

export interface ChatRecord {
  id: string;
  docId: string;
  userId: string | null;
  title: string | null;
  summary: string | null;
  messages: unknown;
  created: string;
  modified: string;
}

export interface CardRecord {
  id: string;
  userId: string;
  serviceCardId: string;
  serviceData: Record<string, unknown>;
  created: string;
}

export interface ChargeRecord {
  id: string;
  docId: string;
  userId: string;
  componentId: string | null;
  service: string;
  servicePaymentId: string | null;
  serviceRefundId: string | null;
  amount: number | null;
  currency: string | null;
  status: string;
  clientSecret: string | null;
  created: string;
  deleted: string | null;
}

export interface PayoutRecord {
  id: string;
  userId: string;
  defaultForCurrency: boolean;
  currency: string;
  serviceAccountId: string;
  service: string;
  accountLink: string | null;
  serviceData: unknown;
  serviceBalance: unknown;
  servicePayouts: unknown;
  created: string;
}

export interface MembershipRecord {
  id: string;
  vendorId: string;
  subscriberId: string;
  service: string;
  serviceSubscriptionId: string | null;
  status: string;
  serviceData: unknown;
  created: string;
  deleted: string | null;
}

export interface UploadRecord {
  /** The object key. */
  id: string;
  mimeType: string;
  access: string;
  docId: string | null;
  fieldName: string | null;
  originalName: string | null;
  extension: string;
  userId: string | null;
  deviceId: string | null;
  bytes: Buffer | null;
  created: string;
}

/** AI generations of one subject (a user id or a device id) on one day. */
export interface UsageRecord {
  id: string;
  subjectId: string;
  day: string;
  count: number;
}

export interface CheckoutRecord {
  id: string;
  userId: string;
  vendorId: string;
  redirect: string | null;
  status: string;
  created: string;
}
