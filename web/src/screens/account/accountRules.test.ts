import { afterEach, describe, expect, it, vi } from "vitest";
import { EnvironmentConfig } from "@/settings/environment";
import { countLinks, hubRows, paidPlanName, type HubViewer } from "./accountRows";
import { canSave, chooseEnvironment, isHttpsEndpoint, typeEndpoint } from "./advancedChoice";
import { changedProfile, createUsernameCheck, formatPhoneNumber, type UsernameState } from "./profileEdit";

const ada: HubViewer = { id: "u1", username: "ada", name: "Ada", docs: { totalCount: 3 }, followers: { totalCount: 1 }, following: { totalCount: 0 } };
const withOrganization: HubViewer = { ...ada, organizations: { nodes: [{ id: "org1", username: "studio" }] } };

describe("account hub", () => {
  it.each([
    ["while the account loads", undefined, true, ["InviteUsers", "Sample", "Settings"]],
    ["signed out", null, false, ["SignIn", "InviteUsers", "Sample", "Settings"]],
    [
      "a viewer without organizations",
      ada,
      false,
      ["InviteUsers", "Sample", "Subscribe", "CreateDoc", "CreateOrganization", "ViewerSubscriptions", "ViewerCards", "UserPayouts", "Settings"],
    ],
    [
      "a viewer with an organization",
      withOrganization,
      false,
      ["InviteUsers", "Sample", "Subscribe", "CreateDoc", "SwitchUser", "ViewerSubscriptions", "ViewerCards", "UserPayouts", "Settings"],
    ],
  ] as const)("rows %s", (_state, viewer, loading, keys) => {
    expect(hubRows(viewer, loading).map((row) => row.key)).toEqual(keys);
  });

  it("leads each row to its page; payouts and the counts go by username, else by id", () => {
    const destinations = Object.fromEntries(hubRows(ada, false).map((row) => [row.key, row.href]));
    expect(destinations).toEqual({
      InviteUsers: "invite",
      Sample: "templates",
      Subscribe: "plans",
      CreateDoc: "/doc/create",
      CreateOrganization: "organization/create",
      ViewerSubscriptions: "subscriptions",
      ViewerCards: "cards",
      UserPayouts: { pathname: "[userId]/payouts", params: { userId: "ada" } },
      Settings: "settings",
    });
    expect(hubRows(null, false)[0]).toEqual({ key: "SignIn", href: "signin" });
    expect(hubRows(withOrganization, false).find((row) => row.key === "SwitchUser")?.href).toBeUndefined();
    expect(hubRows({ id: "u9" }, false).find((row) => row.key === "UserPayouts")?.href).toEqual({ pathname: "[userId]/payouts", params: { userId: "u9" } });
    expect(countLinks({ id: "u9", docs: { totalCount: 2 } })).toEqual([
      { key: "UserDetail", count: 2, href: { pathname: "[userId]", params: { userId: "u9" } } },
      { key: "UserFollowers", count: 0, href: { pathname: "[userId]/followers", params: { userId: "u9" } } },
      { key: "UserFollowing", count: 0, href: { pathname: "[userId]/following", params: { userId: "u9" } } },
    ]);
  });

  it.each([
    [null, null],
    [{ servicePlan: null }, null],
    [{ servicePlan: "gold_forever" }, null],
    [{ servicePlan: "pro_yearly" }, "Professional"],
    [{ servicePlan: "team_monthly" }, "Team"],
    [{ servicePlan: "company_yearly" }, "Company"],
  ])("the plan of limits %j is %s (null: the free plan)", (limits, name) => {
    expect(paidPlanName(limits)).toBe(name);
  });
});

describe("profile editor", () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    ["nothing typed", {}, {}],
    ["a new name, then the old one again", { name: "Ada" }, {}],
    ["only the username", { username: "countess" }, { username: "countess" }],
    ["both", { name: "Ada L.", username: "countess" }, { name: "Ada L.", username: "countess" }],
  ])("saves only what changed: %s", (_case, pending, changes) => {
    expect(changedProfile({ name: "Ada", username: "ada" }, pending)).toEqual(changes);
  });

  it.each([
    ["351210000001", "+351 21 000 0001"],
    ["+14155550123", "+1 415-555-0123"],
    ["442071838750", "+44 20 7183 8750"],
    ["12", "12"],
  ])("shows the stored number %s as %s", (stored, shown) => {
    expect(formatPhoneNumber(stored)).toBe(shown);
  });

  it("keeps only the answer for the username typed last, and takes the stored one without asking", async () => {
    vi.useFakeTimers();
    const answers = new Map<string, (taken: boolean) => void>();
    const asked: string[] = [];
    const states: UsernameState[] = [];
    const check = createUsernameCheck(
      "ada",
      (username) => {
        asked.push(username);
        return new Promise((resolve) => answers.set(username, resolve));
      },
      (state) => states.push(state),
      300,
    );
    check.check("wren");
    await vi.advanceTimersByTimeAsync(300);
    check.check("wrenna");
    await vi.advanceTimersByTimeAsync(100);
    check.check("wrenn");
    await vi.advanceTimersByTimeAsync(300);
    expect(asked).toEqual(["wren", "wrenn"]);
    answers.get("wrenn")!(false);
    await vi.advanceTimersByTimeAsync(0);
    // The slow answer about "wren" (taken) comes last and must not mark "wrenn".
    answers.get("wren")!(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(states.at(-1)).toBe("valid");
    check.check("wren");
    await vi.advanceTimersByTimeAsync(300);
    answers.get("wren")!(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(states.at(-1)).toBe("taken");
    check.check("ada");
    expect(states.at(-1)).toBe("valid");
    await vi.advanceTimersByTimeAsync(1000);
    expect(asked).toEqual(["wren", "wrenn", "wren"]);
    check.dispose();
  });
});

describe("advanced endpoints", () => {
  it("choosing Staging and then typing an API endpoint keeps only that endpoint and no environment", () => {
    expect(chooseEnvironment("staging")).toEqual({
      environment: "staging",
      apiEndpoint: EnvironmentConfig.environments.staging.apiEndpoint,
      authEndpoint: EnvironmentConfig.environments.staging.authEndpoint,
    });
    expect(typeEndpoint("apiEndpoint", "https://api.example.test/graphql")).toEqual({ environment: null, apiEndpoint: "https://api.example.test/graphql", authEndpoint: null });
  });

  it.each([
    ["https://api.example.test/graphql", true],
    ["http://api.example.test/graphql", false],
    ["https://user:secret@api.example.test/graphql", false],
    ["api.example.test/graphql", false],
    ["javascript:alert(1)", false],
  ])("a typed endpoint %s is acceptable: %s", (value, ok) => {
    expect(isHttpsEndpoint(value)).toBe(ok);
    expect(canSave(typeEndpoint("authEndpoint", value))).toBe(ok);
  });

  it("cannot save before anything is chosen", () => {
    expect(canSave({ environment: null, apiEndpoint: null, authEndpoint: null })).toBe(false);
    expect(canSave(chooseEnvironment("production"))).toBe(true);
  });
});
