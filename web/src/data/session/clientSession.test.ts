import { describe, expect, it } from "vitest";
import { createClientSession, getTokenSubject, sessionChanged } from "./clientSession";

const b64url = (text: string) => Buffer.from(text, "utf8").toString("base64url");
const token = (claims: unknown) => `${b64url('{"alg":"ES256"}')}.${b64url(JSON.stringify(claims))}.sig`;

describe("client session", () => {
  it.each([
    ["a record's own sub", { sub: "u1", access_token: token({ sub: "other" }) }, "u1"],
    ["a record's token when its sub is empty", { sub: "", access_token: token({ sub: "u2" }) }, "u2"],
    ["a token's sub", token({ sub: "u3", userId: "x" }), "u3"],
    ["a token's userId without sub", token({ userId: "u4" }), "u4"],
    ["non-ASCII claims (base64url without padding)", token({ sub: "Zoë-ü" }), "Zoë-ü"],
    ["a token whose payload is not JSON", `a.${b64url("not json")}.c`, null],
    ["a token without a second part", "opaque", null],
    ["a payload that is not an object", `a.${b64url("42")}.c`, null],
    ["nothing", undefined, null],
  ])("subject of %s", (_case, value, expected) => {
    expect(getTokenSubject(value)).toBe(expected);
  });

  it.each([
    ["no status", undefined, null],
    ["signed out", { authenticated: false, attemptActive: false, expiresAt: null }, null],
    ["signed in with a subject", { authenticated: true, attemptActive: false, expiresAt: 9, sub: "u1" }, { session: true, sub: "u1" }],
    ["signed in without a subject", { authenticated: true, attemptActive: false, expiresAt: 9 }, { session: true }],
    ["a record naming a session", { session: true }, { session: true }],
  ])("session from %s", (_case, status, expected) => {
    expect(createClientSession(status)).toEqual(expected);
  });

  it("keeps the current session when the same user comes back, takes any other change", () => {
    const session = { session: true as const, sub: "u1" };
    expect(sessionChanged(session, session)).toBe(false);
    expect(sessionChanged(session, { session: true, sub: "u1" })).toBe(false);
    expect(sessionChanged(session, { session: true, sub: "u2" })).toBe(true);
    expect(sessionChanged(session, null)).toBe(true);
    expect(sessionChanged(undefined, null)).toBe(true);
    expect(sessionChanged(null, null)).toBe(false);
  });
});
