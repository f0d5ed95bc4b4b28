import { describe, expect, it } from "vitest";
import type { DocShare } from "../docFormModel";
import { contactToPendingShareInput, freshDirectEntries, mayRemoveShare, mergeInvitations, mergeUserShares, parseDirectEntries, pendingShareToContact, shareLabel } from "./shareModel";

describe("people typed into the search", () => {
  it.each([
    ["two addresses with a comma", "Ana@Example.com, bo@velkora.test", ["manual:email:ana@example.com", "manual:email:bo@velkora.test"]],
    ["a phone number of seven digits", "+351 21 000", ["manual:phone:35121000"]],
    ["a phone number of six digits", "21 00 00", []],
    ["an address without a dot in its domain", "ana@localhost", []],
    ["an address with a space", "ana maria@x.pt", []],
    ["a name", "Ana", []],
    ["the same address twice", "a@b.co, A@B.CO", ["manual:email:a@b.co"]],
    ["an address and a phone", "a@b.co, 912 345 678", ["manual:email:a@b.co", "manual:phone:912345678"]],
  ])("%s", (_name, text, ids) => {
    expect(parseDirectEntries(text).map((entry) => entry.id)).toEqual(ids);
  });

  it("offers phone entries as typed, with their kind", () => {
    expect(parseDirectEntries("912 345 678")[0]).toMatchObject({ displayName: "912 345 678", subtitle: "SMS invitation", phones: ["912345678"] });
  });

  it("leaves out entries already chosen, already shared or belonging to a listed user", () => {
    const entries = parseDirectEntries("a@b.co, c@d.co, e@f.co, 912345678");
    const fresh = freshDirectEntries(entries, {
      contacts: [{ id: "x", displayName: "a", emails: ["a@b.co"], phones: [] }],
      shares: [{ id: "s1", phone: "912 345 678" }],
      userEmails: ["E@F.co"],
      userPhones: [],
    });
    expect(fresh.map((entry) => entry.id)).toEqual(["manual:email:c@d.co"]);
  });
});

describe("share merge", () => {
  const invitation: DocShare = { id: "s-inv", email: "a@b.co", role: "VIEWER" };
  const existing: DocShare = { id: "s-u2", userId: "u2", user: { id: "u2", username: "wren" }, role: "EDITOR" };

  it("adding the same user twice keeps one share with its id and role", () => {
    const once = mergeUserShares([invitation, existing], [{ id: "u2", username: "wren" }]);
    const twice = mergeUserShares(once, [{ id: "u2", username: "wren" }]);
    expect(twice).toEqual([invitation, { ...existing, user: { id: "u2", username: "wren" } }]);
  });

  it("a new user gets a client id and the viewer role; users left out are dropped, invitations kept", () => {
    expect(mergeUserShares([invitation, existing], [{ id: "u3" }]).map((s) => [s.id, s.role])).toEqual([["s-inv", "VIEWER"], ["client:user:u3", "VIEWER"]]);
  });

  it("contacts become invitations after the user shares, keeping an existing one by id", () => {
    const merged = mergeInvitations([invitation, existing], [pendingShareToContact(invitation), ...parseDirectEntries("912345678")]);
    expect(merged.map((s) => [s.id, s.email ?? null, s.phone ?? null])).toEqual([
      ["s-u2", null, null],
      ["s-inv", "a@b.co", null],
      ["client:manual:phone:912345678", null, "912345678"],
    ]);
  });

  it.each([
    ["a phone before an e-mail", { id: "c", displayName: "c", emails: ["a@b.co"], phones: ["912345678"] }, { phone: "912345678" }],
    ["an e-mail without a phone", { id: "c", displayName: "c", emails: ["a@b.co"], phones: [] }, { email: "a@b.co" }],
  ])("an invitation sends %s", (_name, contact, expected) => {
    expect(contactToPendingShareInput(contact, { docId: "d1" })).toEqual({ docId: "d1", projectId: null, role: "VIEWER", ...expected });
  });

  it.each<[string, DocShare, string, boolean]>([
    ["a user share", { id: "s1", userId: "u", user: { id: "u", username: "wren", name: "Wren" } }, "wren", false],
    ["a share added here", { id: "client:manual:email:a@b.co", email: "a@b.co" }, "a@b.co", true],
    ["a saved share the service lets go", { id: "s2", phone: "912345678", viewerCanDelete: true }, "912345678", true],
    ["an empty invitation", { id: "s3" }, "Pending recipient", false],
  ])("%s: label and removal", (_name, share, label, removable) => {
    expect([shareLabel(share), mayRemoveShare(share)]).toEqual([label, removable]);
  });
});
