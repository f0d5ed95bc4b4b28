import { makerSettings } from "./makerSettings";
import { PRODUCT } from "./product";

export type EnvironmentName = "production" | "staging";

interface EnvironmentEndpoints {
  apiEndpoint: string;
  authEndpoint: string;
  speechEndpoint: string;
  chatEndpoint: string;
  stripe: { publishableKey: string };
}

/** The page environment's variables that choose and shape the endpoints. */
export interface PageEnvironment {
  NEXT_PUBLIC_APP_ENV?: string;
  EXPO_PUBLIC_APP_ENV?: string;
  NEXT_PUBLIC_API_ENDPOINT?: string;
  NEXT_PUBLIC_AUTH_ENDPOINT?: string;
  NEXT_PUBLIC_CHAT_ENDPOINT?: string;
}

const supported: readonly string[] = ["production", "staging"];

/** The first non-empty of the two variables, else production; any other name stops the application. */
export function selectEnvironmentName(env: PageEnvironment): EnvironmentName {
  const name = env.NEXT_PUBLIC_APP_ENV || env.EXPO_PUBLIC_APP_ENV || "production";
  if (!supported.includes(name)) throw new Error(`Unsupported application environment: ${name}`);
  return name as EnvironmentName;
}

function hosted(host: string, chatEndpoint: string, publishableKey: string): EnvironmentEndpoints {
  return {
    apiEndpoint: `https://${host}/graphql`,
    authEndpoint: `https://${host}/oidc`,
    speechEndpoint: `https://${host}/speech`,
    chatEndpoint,
    stripe: { publishableKey },
  };
}

const LOCAL_SERVICE = "http://localhost:2000";

function environmentsFor(env: PageEnvironment) {
  const development: EnvironmentEndpoints = {
    apiEndpoint: env.NEXT_PUBLIC_API_ENDPOINT || `${LOCAL_SERVICE}/graphql`,
    authEndpoint: env.NEXT_PUBLIC_AUTH_ENDPOINT || `${LOCAL_SERVICE}/oidc`,
    speechEndpoint: `${LOCAL_SERVICE}/speech`,
    chatEndpoint: env.NEXT_PUBLIC_CHAT_ENDPOINT || `${LOCAL_SERVICE}/chat`,
    stripe: { publishableKey: makerSettings.stripePublishableKeys.test },
  };
  return {
    production: hosted(PRODUCT.apiDomain, makerSettings.chatEndpoints.production, makerSettings.stripePublishableKeys.live),
    staging: hosted(makerSettings.stagingApiHost, makerSettings.chatEndpoints.staging, makerSettings.stripePublishableKeys.test),
    development,
    test: development,
  };
}

export function createEnvironmentConfig(env: PageEnvironment) {
  const environments = environmentsFor(env);
  const selected = environments[selectEnvironmentName(env)];
  return {
    apiEndpoint: selected.apiEndpoint,
    authEndpoint: selected.authEndpoint,
    speechEndpoint: selected.speechEndpoint,
    chatEndpoint: selected.chatEndpoint,
    stripe: {
      publishableKey: selected.stripe.publishableKey,
      dashboardUrl: makerSettings.stripeLinks.dashboard,
      accountVerificationUrl: makerSettings.stripeLinks.accountVerification,
    },
    environments,
    isLocal: false,
  } as const;
}

// Each variable is named in full so the bundler can put its build-time value in place.
export const EnvironmentConfig = createEnvironmentConfig({
  NEXT_PUBLIC_APP_ENV: process.env.NEXT_PUBLIC_APP_ENV,
  EXPO_PUBLIC_APP_ENV: process.env.EXPO_PUBLIC_APP_ENV,
  NEXT_PUBLIC_API_ENDPOINT: process.env.NEXT_PUBLIC_API_ENDPOINT,
  NEXT_PUBLIC_AUTH_ENDPOINT: process.env.NEXT_PUBLIC_AUTH_ENDPOINT,
  NEXT_PUBLIC_CHAT_ENDPOINT: process.env.NEXT_PUBLIC_CHAT_ENDPOINT,
});
