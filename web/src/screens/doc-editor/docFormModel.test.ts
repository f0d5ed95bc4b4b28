import { describe, expect, it } from "vitest";
import { buildChatsInput, buildDocInput, buildInitialValues, docValuesSignature, getSavedDocResult, mayAutosave, renamedPageSlug, sanitizeShare, type AutosaveState, type DocFormValues } from "./docFormModel";

const base = (): DocFormValues => buildInitialValues({});

describe("value signature", () => {
  it.each<[string, Partial<DocFormValues>, Partial<DocFormValues>, boolean]>([
    ["missing texts equal empty ones", { name: undefined, content: undefined }, { name: "", content: "" }, true],
    ["artwork addresses are not content", { avatar: { kind: "UPLOAD", id: "m1", uri: "https://a/1.png" } }, { avatar: { kind: "UPLOAD", id: "m1", uri: "blob:local" } }, true],
    ["client share ids are not content", { shares: [{ id: "client:user:u2", userId: "u2" }] }, { shares: [{ id: "client:user:u9", userId: "u2", role: "VIEWER" }] }, true],
    ["page client ids are not content", { pages: [{ clientId: "client-page-1", name: "A", children: [] }] }, { pages: [{ clientId: "client-page-2", name: "A", children: [] }] }, true],
    ["a page's service id is content", { pages: [{ name: "A", children: [] }] }, { pages: [{ id: "p1", name: "A", children: [] }] }, false],
    ["a share's role", { shares: [{ userId: "u2" }] }, { shares: [{ userId: "u2", role: "EDITOR" }] }, false],
    ["tag order", { tags: ["a", "b"] }, { tags: ["b", "a"] }, false],
    ["the owner", { userId: "u1" }, { userId: "u2" }, false],
  ])("%s", (_name, a, b, same) => {
    expect(docValuesSignature({ ...base(), ...a }) === docValuesSignature({ ...base(), ...b })).toBe(same);
  });
});

describe("may autosave", () => {
  const state = (change: Partial<AutosaveState> = {}, values: Partial<DocFormValues> = {}): AutosaveState => ({
    values: { ...base(), ...values },
    submitting: false,
    docExists: false,
    dirty: true,
    contentChangedLocally: false,
    chatsHandedOver: false,
    attemptedSignature: null,
    savedSignature: null,
    ...change,
  });
  const typed = { content: "x" };

  it.each<[string, AutosaveState, boolean]>([
    ["a new document with one character", state({}, typed), true],
    ["a new, empty, untouched document", state({ dirty: false }), false],
    ["while a save is in flight", state({ submitting: true }, typed), false],
    ["with a new page still unnamed", state({}, { ...typed, pages: [{ clientId: "c1", name: " ", children: [] }] }), false],
    ["with a named new page", state({}, { ...typed, pages: [{ clientId: "c1", name: "Tides", children: [] }] }), true],
    ["an unnamed page the service already has", state({}, { ...typed, pages: [{ id: "p1", clientId: "p1", name: "", children: [] }] }), true],
    ["an existing document nobody changed", state({ docExists: true, dirty: false }, typed), false],
    ["an existing document with a held edit", state({ docExists: true, dirty: false, contentChangedLocally: true }, typed), true],
    ["the values last attempted", state({ attemptedSignature: docValuesSignature({ ...base(), ...typed }) }, typed), false],
    ["the values last saved", state({ savedSignature: docValuesSignature({ ...base(), ...typed }) }, typed), false],
    ["new values after a failed attempt", state({ attemptedSignature: docValuesSignature({ ...base(), content: "x" }) }, { content: "xy" }), true],
    ["chats handed over to an empty document", state({ dirty: false, chatsHandedOver: true }), true],
    ["chats handed over to an existing document nobody changed", state({ docExists: true, dirty: false, chatsHandedOver: true }, typed), true],
    ["chats handed over with the values already saved", state({ docExists: true, dirty: false, chatsHandedOver: true, savedSignature: docValuesSignature({ ...base(), ...typed }) }, typed), false],
  ])("%s", (_name, input, expected) => {
    expect(mayAutosave(input)).toBe(expected);
  });
});

describe("save input", () => {
  const values: DocFormValues = {
    ...base(),
    name: "Tides",
    userId: "u1",
    language: "en",
    avatar: { kind: "UPLOAD", id: "m1", uri: "https://cdn/a.png", width: 10 },
    shares: [{ id: "client:user:u2", userId: "u2", user: { id: "u2" } }, { id: "s1", email: "a@b.c", role: "EDITOR", displayName: "a@b.c" }],
    pages: [{ clientId: "client-page-1", name: "One", children: [] }],
  };

  it.each([
    ["an editor who manages", { canEdit: true, canManage: true }, true, true],
    ["an editor who does not manage", { canEdit: true, canManage: false }, false, true],
    ["a viewer", { canEdit: false, canManage: false }, false, false],
  ])("for %s carries the owner and the shares only where allowed", (_name, permissions, owner, shares) => {
    const input = buildDocInput(values, permissions, { chatId: "chat-1", chatMessages: [{ role: "user" }] });
    expect("userId" in input).toBe(owner);
    expect("shares" in input).toBe(shares);
    expect(input.avatar).toEqual({ kind: "UPLOAD", id: "m1", width: 10 });
    expect(input.pages).toEqual([{ name: "One", children: [] }]);
    expect([input.language, input.chatId]).toEqual(["EN", "chat-1"]);
    if (shares) expect(input.shares).toEqual([{ userId: "u2", role: "VIEWER" }, { id: "s1", email: "a@b.c", role: "EDITOR" }]);
  });

  it.each([
    ["no messages", { chatId: "c1", chatMessages: [] }, null],
    ["messages of a known chat", { chatId: "c1", chatMessages: [1] }, [{ id: "c1", messages: [1] }]],
    ["messages of a new chat", { chatMessages: [1] }, [{ messages: [1] }]],
  ])("chats input with %s", (_name, handOver, expected) => {
    expect(buildChatsInput(handOver)).toEqual(expected);
  });

  it("a saved document answers its first chat and its pages with ids, without the root page", () => {
    const result = getSavedDocResult({
      chats: { nodes: [{ id: "chat-9" }, { id: "chat-1" }] },
      pages: { nodes: [{ id: "root", isRoot: true, name: "Tides" }, { id: "p1", parentPageId: "root", name: "One", slug: "one", content: "" }] },
    });
    expect(result).toEqual({ chatId: "chat-9", savedPages: [{ id: "p1", name: "One", slug: "one", content: "", children: [] }] });
  });

  it("a share's sanitised form drops client ids and defaults the role", () => {
    expect(sanitizeShare({ id: "client:c7", phone: "351210000001", displayName: "x" })).toEqual({ phone: "351210000001", role: "VIEWER" });
  });
});

describe("the slug of a renamed page", () => {
  const page = (clientId: string, slug: string, id?: string) => ({ clientId, slug, name: "", children: [], ...(id ? { id } : {}) });
  const tree = () => [page("a", "untitled-page"), page("b", "tides"), { ...page("c", "moon", "p-c"), children: [page("c1", "untitled-page-2")] }];
  it.each<[string, string, string, string]>([
    ["a new page follows its first title", "a", "Low Tide!", "low-tide"],
    ["a title another page's slug has: numbered", "a", "Tides", "tides-2"],
    ["its own slug is not in the way", "b", "Tides", "tides"],
    ["a blank title goes back to the untitled slug", "b", "  ", "untitled-page-3"],
    ["a new child page follows too", "c1", "Phases", "phases"],
    ["a saved page keeps its slug", "c", "Moon phases", "moon"],
  ])("%s", (_name, clientId, title, slug) => {
    const pages = tree();
    const flat = [...pages, ...pages[2]!.children];
    expect(renamedPageSlug(pages, flat.find((entry) => entry.clientId === clientId)!, title)).toBe(slug);
  });
});
