import { describe, expect, it } from "vitest";
import { ASSIGNABLE_PROJECT_ROLES } from "@/screens/doc-editor/publish/shareRoles";
import { mayChangeMember, newMembers, offersOwnerChoice, projectMembers, transferOwnership, type ProjectMember } from "./projectMembers";

const wren = { id: "u-wren", username: "wren" };
const ana = { id: "u-ana", name: "Ana" };
const riley = { id: "u-riley", username: "riley" };

const members = projectMembers({
  ownerId: wren.id,
  owner: wren,
  shares: [
    { id: "s-ana", userId: ana.id, user: ana, role: "EDITOR" },
    { id: "s-own", userId: wren.id, user: wren, role: "ADMIN" },
    { id: "s-invite", userId: null, role: "VIEWER" },
  ],
});

describe("project members and their roles", () => {
  it("never offers the owner role to assign", () => {
    expect(ASSIGNABLE_PROJECT_ROLES).toEqual(["ADMIN", "EDITOR", "VIEWER"]);
  });

  it("lists the owner first, then other people's active shares, leaving out invitations and the owner's own share", () => {
    expect(members.map((m) => [m.id, m.role])).toEqual([["owner", "OWNER"], ["s-ana", "EDITOR"]]);
  });

  it("adds people to a project not yet made as viewers, once each", () => {
    const draft = projectMembers({ ownerId: wren.id, owner: wren, added: [riley, riley, wren] });
    expect(draft.map((m) => [m.id, m.role])).toEqual([["owner", "OWNER"], ["pending:u-riley", "VIEWER"]]);
  });

  it("moves ownership: the chosen member owns, the owner becomes an admin, both locked, owner first", () => {
    const moved = transferOwnership(projectMembers({ ownerId: wren.id, owner: wren, shares: [{ id: "s-ana", userId: ana.id, user: ana, role: "EDITOR" }, { id: "s-riley", userId: riley.id, user: riley, role: "VIEWER" }] }), ana.id);
    expect(moved.map((m) => [m.userId, m.role, !!m.locked])).toEqual([[ana.id, "OWNER", true], [wren.id, "ADMIN", true], [riley.id, "VIEWER", false]]);
  });

  const row = (member: Partial<ProjectMember>): ProjectMember => ({ id: "s", userId: "u", role: "VIEWER", ...member });
  it.each([
    { name: "a viewer, by a manager", member: row({}), managing: true, allowed: true },
    { name: "an admin, by a manager", member: row({ role: "ADMIN" }), managing: true, allowed: true },
    { name: "the owner", member: row({ role: "OWNER" }), managing: true, allowed: false },
    { name: "a locked row of a transfer", member: row({ role: "ADMIN", locked: true }), managing: true, allowed: false },
    { name: "anyone, by someone who does not manage", member: row({}), managing: false, allowed: false },
  ])("changing the role of $name: $allowed", ({ member, managing, allowed }) => {
    expect(mayChangeMember(member, managing)).toBe(allowed);
  });

  it.each([
    { name: "an existing project with two people", managing: true, existing: true, list: members, offered: true },
    { name: "a new project (the owner is the selected account)", managing: true, existing: false, list: members, offered: false },
    { name: "someone who does not manage", managing: false, existing: true, list: members, offered: false },
    { name: "the owner alone", managing: true, existing: true, list: members.slice(0, 1), offered: false },
  ])("the owner choice for $name: $offered", ({ managing, existing, list, offered }) => {
    expect(offersOwnerChoice({ managing, existing, members: list })).toBe(offered);
  });

  it("sends only people who are not members yet", () => {
    expect(newMembers([ana, riley], members).map((user) => user.id)).toEqual([riley.id]);
  });
});
