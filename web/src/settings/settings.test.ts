import { afterEach, describe, expect, it } from "vitest";
import { init } from "@/i18n/localisation";
import { programVersion } from "../../tests/support/programVersion";
import { createEnvironmentConfig, EnvironmentConfig, selectEnvironmentName } from "./environment";
import { makerSettings } from "./makerSettings";
import { PRODUCT } from "./product";
import { pageTitle, ProductSettings } from "./productSettings";

afterEach(async () => {
  await init("en");
});

describe("environment", () => {
  it.each([
    [{}, "production"],
    [{ NEXT_PUBLIC_APP_ENV: "staging" }, "staging"],
    [{ NEXT_PUBLIC_APP_ENV: "", EXPO_PUBLIC_APP_ENV: "staging" }, "staging"],
    [{ NEXT_PUBLIC_APP_ENV: "production", EXPO_PUBLIC_APP_ENV: "staging" }, "production"],
  ])("%j selects %s", (env, name) => {
    expect(selectEnvironmentName(env)).toBe(name);
  });

  it.each([["development"], ["test"], ["Production"]])("refuses %j", (name) => {
    expect(() => createEnvironmentConfig({ EXPO_PUBLIC_APP_ENV: name })).toThrow(`Unsupported application environment: ${name}`);
  });

  it("talks to the production service built from the API domain when nothing is set", () => {
    expect(PRODUCT.apiDomain).toBe(`api.${makerSettings.productDomain}`);
    expect(EnvironmentConfig).toMatchObject({
      apiEndpoint: `https://${PRODUCT.apiDomain}/graphql`,
      authEndpoint: `https://${PRODUCT.apiDomain}/oidc`,
      speechEndpoint: `https://${PRODUCT.apiDomain}/speech`,
      chatEndpoint: makerSettings.chatEndpoints.production,
      stripe: {
        publishableKey: makerSettings.stripePublishableKeys.live,
        dashboardUrl: makerSettings.stripeLinks.dashboard,
        accountVerificationUrl: makerSettings.stripeLinks.accountVerification,
      },
      isLocal: false,
    });
  });

  it("builds staging and the local service, which honours its endpoint variables", () => {
    const config = createEnvironmentConfig({ NEXT_PUBLIC_APP_ENV: "staging", NEXT_PUBLIC_API_ENDPOINT: "http://127.0.0.1:9/graphql" });
    expect(config.apiEndpoint).toBe(`https://${makerSettings.stagingApiHost}/graphql`);
    expect(config.stripe.publishableKey).toBe(makerSettings.stripePublishableKeys.test);
    expect(config.environments.development).toEqual({
      apiEndpoint: "http://127.0.0.1:9/graphql",
      authEndpoint: "http://localhost:2000/oidc",
      speechEndpoint: "http://localhost:2000/speech",
      chatEndpoint: "http://localhost:2000/chat",
      stripe: { publishableKey: makerSettings.stripePublishableKeys.test },
    });
    expect(config.environments.test).toBe(config.environments.development);
  });
});

describe("product settings", () => {
  it("derives the product's links from its domain", () => {
    const web = `https://${makerSettings.productDomain}`;
    expect(PRODUCT.uriPrefix).toBe(`velkora://${makerSettings.productDomain}`);
    expect(PRODUCT.legal).toEqual({
      terms: `${web}/velkora/terms`,
      privacy: `${web}/velkora/privacy`,
      trust: `${web}/velkora/trust`,
      support: `${web}/velkora/contact`,
    });
    expect(ProductSettings.email).toBe(makerSettings.companyContact.email.support);
    expect(ProductSettings.version).toBe(programVersion());
  });

  it("translates its texts at each read, but not the untranslated long description", async () => {
    expect(ProductSettings.tagline).toBe("Write it. Make it live.");
    expect(ProductSettings.interval.WEEK).toEqual({ singular: "Week", plural: "Weeks", periodicity: "Weekly" });
    await init("fr");
    expect(ProductSettings.tagline).toBe("Écrivez-le. Donnez-lui vie.");
    expect(ProductSettings.interval.YEAR.periodicity).toBe("Annuel");
    expect(ProductSettings.longDescription).toMatch(/^Créez des leçons/);
    expect(ProductSettings.messages.longDescription).toMatch(/^Create interactive lessons/);
  });

  it.each([
    ["Library", "Library - Velkora"],
    [undefined, "Velkora"],
    ["", "Velkora"],
  ])("page title of %j is %j", (title, text) => {
    expect(pageTitle(title)).toBe(text);
  });
});
