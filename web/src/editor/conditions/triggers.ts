// Actions the service starts after a reader used an interactive component. Only the normalised form of a trigger
// is ever written: fields another action would use are dropped and missing ones get their defaults.

export type TriggerAction = "webhook" | "email" | "pushNotification" | "integration";

export type Trigger =
  | { action: "webhook"; method: string; url: string }
  | { action: "email"; target: "docOwner" }
  | { action: "email"; target: "custom"; to: string }
  | { action: "pushNotification"; target: "docOwner" }
  | { action: "integration"; connectionId: string; provider: string; resource: string };

export const triggerActionDefinitions: ReadonlyArray<{ value: TriggerAction; label: string }> = [
  { value: "webhook", label: "Webhook" },
  { value: "email", label: "Email" },
  { value: "pushNotification", label: "Push Notification" },
  { value: "integration", label: "Integration" },
];

const defaultTriggerAction: TriggerAction = "webhook";

export const triggerMethodOptions = ["POST", "PUT"] as const;

export const triggerTargetOptions: ReadonlyArray<{ value: "docOwner" | "custom"; label: string }> = [
  { value: "docOwner", label: "Doc owner" },
  { value: "custom", label: "Custom" },
];

const textOr = (value: unknown, fallback: string) => (typeof value === "string" ? value : fallback);

function actionOf(value: unknown): TriggerAction {
  return triggerActionDefinitions.some((definition) => definition.value === value) ? (value as TriggerAction) : defaultTriggerAction;
}

export function normaliseTrigger(stored: unknown): Trigger {
  const record = typeof stored === "object" && stored !== null ? (stored as Record<string, unknown>) : {};
  switch (actionOf(record.action)) {
    case "email":
      return record.target === "custom" ? { action: "email", target: "custom", to: textOr(record.to, "") } : { action: "email", target: "docOwner" };
    case "pushNotification":
      return { action: "pushNotification", target: "docOwner" };
    case "integration":
      return {
        action: "integration",
        connectionId: textOr(record.connectionId, ""),
        provider: textOr(record.provider, ""),
        resource: textOr(record.resource, ""),
      };
    case "webhook":
      return { action: "webhook", method: textOr(record.method, "") || "POST", url: textOr(record.url, "") };
  }
}

/** The stored triggers in normalised form; anything but a list holds none. */
export function readTriggers(value: unknown): Trigger[] {
  return Array.isArray(value) ? value.map(normaliseTrigger) : [];
}

export const defaultTrigger = (action: TriggerAction = defaultTriggerAction): Trigger => normaliseTrigger({ action });

/** The `triggers` property for a list: removed when the list is empty. */
export const triggersPatch = (triggers: readonly Trigger[]) => ({ triggers: triggers.length > 0 ? [...triggers] : undefined });
