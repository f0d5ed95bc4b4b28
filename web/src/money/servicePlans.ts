// The service plans on sale and the AI generation allowance of each usage tier. The service enforces the
// allowances; the client only shows them.

const SERVICE_PLAN_IDS = Object.freeze({
  PRO_MONTHLY: "pro_monthly",
  PRO_YEARLY: "pro_yearly",
  TEAM_MONTHLY: "team_monthly",
  TEAM_YEARLY: "team_yearly",
  COMPANY_MONTHLY: "company_monthly",
  COMPANY_YEARLY: "company_yearly",
} as const);

export type ServicePlanId = (typeof SERVICE_PLAN_IDS)[keyof typeof SERVICE_PLAN_IDS];
export type ServicePlanTier = "personal" | "professional" | "team" | "company";
export type UsageTier = "FREE" | "PROFESSIONAL" | "TEAM" | "COMPANY";
export type BillingInterval = "monthly" | "yearly";

export interface ServicePlan {
  id: ServicePlanId;
  name: string;
  tier: Exclude<ServicePlanTier, "personal">;
  usageTier: Exclude<UsageTier, "FREE">;
  interval: BillingInterval;
  selfServe: boolean;
  currency: "USD" | null;
  /** The monthly equivalent shown to the user. */
  displayAmount: number | null;
  /** What one billing period costs. */
  billingAmount: number | null;
}

function plan(
  id: ServicePlanId,
  name: string,
  tier: ServicePlan["tier"],
  interval: BillingInterval,
  amounts: { display: number; billing: number } | null,
): Readonly<ServicePlan> {
  return Object.freeze({
    id,
    name,
    tier,
    usageTier: tier.toUpperCase() as ServicePlan["usageTier"],
    interval,
    selfServe: amounts !== null,
    currency: amounts === null ? null : "USD",
    displayAmount: amounts?.display ?? null,
    billingAmount: amounts?.billing ?? null,
  });
}

export const SERVICE_PLANS: Readonly<Record<ServicePlanId, Readonly<ServicePlan>>> = Object.freeze({
  pro_monthly: plan("pro_monthly", "Professional", "professional", "monthly", { display: 19, billing: 19 }),
  pro_yearly: plan("pro_yearly", "Professional", "professional", "yearly", { display: 15, billing: 180 }),
  team_monthly: plan("team_monthly", "Team", "team", "monthly", { display: 35, billing: 35 }),
  team_yearly: plan("team_yearly", "Team", "team", "yearly", { display: 29, billing: 348 }),
  company_monthly: plan("company_monthly", "Company", "company", "monthly", null),
  company_yearly: plan("company_yearly", "Company", "company", "yearly", null),
});

export const SERVICE_PLAN_IDS_SET: ReadonlySet<string> = new Set(Object.values(SERVICE_PLAN_IDS));

export interface GenerationLimits {
  daily: number;
  monthly: number;
}

export const AI_GENERATION_LIMITS: Readonly<Record<UsageTier, Readonly<GenerationLimits>>> = Object.freeze({
  FREE: Object.freeze({ daily: 10, monthly: 50 }),
  PROFESSIONAL: Object.freeze({ daily: 100, monthly: 1000 }),
  TEAM: Object.freeze({ daily: 250, monthly: 5000 }),
  COMPANY: Object.freeze({ daily: 1000, monthly: 25000 }),
});

/** The usage limits record of the service (`ViewerUsage`); only its plan is read here. */
export interface UsageLimitsPlan {
  servicePlan?: string | null;
}

export function isServicePlanId(id: string | null | undefined): id is ServicePlanId {
  return typeof id === "string" && SERVICE_PLAN_IDS_SET.has(id);
}

export function getServicePlan(id: string | null | undefined): Readonly<ServicePlan> | null {
  return isServicePlanId(id) ? SERVICE_PLANS[id] : null;
}

export function getServicePlanName(id: string | null | undefined): string {
  return getServicePlan(id)?.name ?? "Free";
}

export function getServicePlanTier(id: string | null | undefined): ServicePlanTier {
  return getServicePlan(id)?.tier ?? "personal";
}

export function getServicePlanNameFromLimits(limits: UsageLimitsPlan | null | undefined): string {
  return getServicePlanName(limits?.servicePlan);
}

export function getServicePlanTierFromLimits(limits: UsageLimitsPlan | null | undefined): ServicePlanTier {
  return getServicePlanTier(limits?.servicePlan);
}
