// People a document is shared with: platform users as active shares, e-mail and phone invitations as pending ones.
import type { DocShare, ShareUser } from "../docFormModel";


export interface Contact {
  id: string;
  displayName: string;
  subtitle?: string;
  emails: string[];
  phones: string[];
  image?: string | null;
  role?: string | null;
}

export interface PickedUser extends ShareUser {
  role?: string | null;
}

const EMAIL = /^[^\s@,]+@[^\s@,]+\.[^\s@,]+$/;
const MIN_PHONE_DIGITS = 7;

/** The people typed into the search: each comma-separated part that is an e-mail address or a phone number. */
export function parseDirectEntries(search: string): Contact[] {
  const entries: Contact[] = [];
  for (const raw of search.split(",")) {
    const part = raw.trim();
    if (!part) continue;
    if (EMAIL.test(part)) {
      const email = part.toLowerCase();
      entries.push({ id: `manual:email:${email}`, displayName: part, subtitle: "Email invitation", emails: [email], phones: [] });
      continue;
    }
    const digits = part.replace(/\D/g, "");
    if (digits.length >= MIN_PHONE_DIGITS) entries.push({ id: `manual:phone:${digits}`, displayName: part, subtitle: "SMS invitation", phones: [digits], emails: [] });
  }
  return entries.filter((entry, index) => entries.findIndex((other) => other.id === entry.id) === index);
}

/** Direct entries not already chosen or known: chosen invitations, shares, or users the search listed. */
export function freshDirectEntries(entries: Contact[], known: { contacts: Contact[]; shares: DocShare[]; userEmails: string[]; userPhones: string[] }): Contact[] {
  const emails = new Set([...known.contacts.flatMap((c) => c.emails), ...known.shares.map((s) => s.email?.toLowerCase()).filter(Boolean), ...known.userEmails.map((e) => e.toLowerCase())]);
  const phones = new Set([...known.contacts.flatMap((c) => c.phones), ...known.shares.map((s) => s.phone?.replace(/\D/g, "")).filter(Boolean), ...known.userPhones.map((p) => p.replace(/\D/g, ""))]);
  return entries.filter((entry) => !entry.emails.some((e) => emails.has(e)) && !entry.phones.some((p) => phones.has(p)));
}

export const isInvitation = (share: DocShare) => !share.userId;

/** What an invitation sends: the phone when there is one, else the e-mail. */
export interface PendingShareInput {
  docId: string | null;
  projectId: string | null;
  email?: string | null;
  phone?: string;
  role: string;
}

export function contactToPendingShareInput(contact: Contact, { docId, projectId, role }: { docId?: string | null; projectId?: string | null; role?: string | null } = {}): PendingShareInput {
  const phone = contact.phones[0];
  return {
    docId: docId ?? null,
    projectId: projectId ?? null,
    ...(phone ? { phone } : { email: contact.emails[0] ?? null }),
    role: role ?? contact.role ?? "VIEWER",
  };
}

export function pendingShareToContact(share: DocShare): Contact {
  const emails = share.email ? [share.email] : [];
  const phones = share.phone ? [share.phone] : [];
  return {
    id: share.id ?? "",
    displayName: share.email || share.phone || "Pending share",
    emails,
    phones,
    subtitle: share.email ? "Email invitation" : "SMS invitation",
    role: share.role,
  };
}

/** The invitations as they were, then one share per chosen user, keeping a user's existing share and its id. */
export function mergeUserShares(shares: DocShare[], users: PickedUser[]): DocShare[] {
  const userShares = users.map((user) => {
    const existing = shares.find((share) => share.userId === user.id);
    const { role, ...profile } = user;
    return { ...(existing ?? {}), id: existing?.id ?? `client:user:${user.id}`, userId: user.id, user: profile, role: role ?? existing?.role ?? "VIEWER" };
  });
  return [...shares.filter(isInvitation), ...userShares];
}

/** The user shares as they were, then one invitation per chosen contact. */
export function mergeInvitations(shares: DocShare[], contacts: Contact[], docId?: string | null): DocShare[] {
  const invitations = contacts.map((contact) => {
    const existing = shares.find((share) => share.id === contact.id);
    const input = contactToPendingShareInput(contact, { docId, role: contact.role ?? existing?.role });
    return { ...(existing ?? {}), id: existing?.id ?? (contact.id.startsWith("client:") ? contact.id : `client:${contact.id}`), displayName: contact.displayName, email: input.email ?? null, phone: input.phone ?? null, role: input.role };
  });
  return [...shares.filter((share) => !isInvitation(share)), ...invitations];
}

/** The name a share is shown by. */
export function shareLabel(share: DocShare): string {
  return share.user?.username || share.user?.name || share.displayName || share.email || share.phone || "Pending recipient";
}

/** A share added in this editor may always be removed; a saved one when the service allows it. */
export const mayRemoveShare = (share: DocShare) => !!share.id?.startsWith("client:") || !!share.viewerCanDelete;
