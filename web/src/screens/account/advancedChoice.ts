// The advanced page's pending choice of service endpoints, and the rule a typed endpoint must meet.
import { EnvironmentConfig } from "@/settings/environment";

export type EnvironmentChoice = "production" | "staging" | "development";

export interface PendingEndpoints {
  environment: EnvironmentChoice | null;
  apiEndpoint: string | null;
  authEndpoint: string | null;
}

export const NO_CHOICE: PendingEndpoints = { environment: null, apiEndpoint: null, authEndpoint: null };

export const ENVIRONMENT_CHOICES: readonly EnvironmentChoice[] = ["production", "staging", "development"];

/** Choosing an environment takes both of its endpoints. */
export function chooseEnvironment(environment: EnvironmentChoice): PendingEndpoints {
  const { apiEndpoint, authEndpoint } = EnvironmentConfig.environments[environment];
  return { environment, apiEndpoint, authEndpoint };
}

/** Typing an endpoint replaces the whole choice by that one value. */
export function typeEndpoint(field: "apiEndpoint" | "authEndpoint", value: string): PendingEndpoints {
  return { ...NO_CHOICE, [field]: value };
}

/**
 * A typed endpoint must be an HTTPS address: the native side signs requests only to HTTPS origins it allows, so
 * anything else could never carry the session.
 */
export function isHttpsEndpoint(value: string): boolean {
  try {
    const url = new URL(value);
    return url.protocol === "https:" && url.hostname !== "" && url.username === "" && url.password === "";
  } catch {
    return false;
  }
}

/** Whether Save can run: something is pending, and every endpoint typed by hand is HTTPS. */
export function canSave(pending: PendingEndpoints): boolean {
  const values = [pending.apiEndpoint, pending.authEndpoint].filter((value): value is string => value !== null);
  if (values.length === 0) return false;
  return pending.environment !== null || values.every(isHttpsEndpoint);
}
