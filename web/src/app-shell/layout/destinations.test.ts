import { describe, expect, it } from "vitest";
import { navigationDestinations, railDestinations } from "./destinations";

const summary = (list: ReturnType<typeof navigationDestinations>) => list.map(({ key, title, href, testID }) => [key, title, href, testID]);

describe("navigation destinations", () => {
  it("signed out, without an organization", () => {
    expect(summary(navigationDestinations(false, null))).toEqual([
      ["library", "Library", "library", "Tab.Library"],
      ["create", "New doc", "doc/create", "Tab.Create"],
      ["explore", "Explore", "explore", "Tab.Explore"],
      ["docs", "Docs", "docs", "Tab.Docs"],
      ["account", "Sign In", "signin", "Tab.ViewerAccount"],
    ]);
  });

  it("signed in, without an organization", () => {
    expect(summary(navigationDestinations(true, null))).toEqual([
      ["library", "Library", "library", "Tab.Library"],
      ["create", "New doc", "doc/create", "Tab.Home"],
      ["explore", "Explore", "explore", "Tab.Explore"],
      ["docs", "Docs", "docs", "Tab.Docs"],
      ["projects", "Projects", "projects", "Tab.Projects"],
      ["account", "Account", "account", "Tab.ViewerAccount"],
    ]);
  });

  it("with an organization selected, by its username", () => {
    const params = { userId: "acme" };
    expect(summary(navigationDestinations(true, { id: "o1", username: "acme" }))).toEqual([
      ["create", "New doc", "doc/create", "Tab.OrganizationHome"],
      ["docs", "Docs", { pathname: "organization/[userId]/docs", params }, "Tab.OrganizationDocs"],
      ["projects", "Projects", { pathname: "organization/[userId]/projects", params }, "Tab.OrganizationProjects"],
      ["account", "Account", { pathname: "organization/[userId]/account", params }, "Tab.OrganizationAccount"],
    ]);
  });

  it("the rail keeps library, explore and account, or all four of an organization", () => {
    expect(railDestinations(true, null).map((entry) => entry.key)).toEqual(["library", "explore", "account"]);
    expect(railDestinations(true, { id: "o1", username: "acme" }).map((entry) => entry.key)).toEqual(["create", "docs", "projects", "account"]);
  });
});
