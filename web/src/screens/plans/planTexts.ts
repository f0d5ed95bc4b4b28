// What the plan cards, the comparison table and the questions say; translated at each read.
import { AI_GENERATION_LIMITS, SERVICE_PLANS, type ServicePlanTier } from "@/money";
import { __ } from "@/i18n";
import { PRODUCT } from "@/settings/product";

const grouped = (count: number) => count.toLocaleString("en-US");

/** "1,000 AI generations/month": the monthly allowance of a tier. */
function allowanceText(tier: Exclude<ServicePlanTier, "company">): string {
  const usageTier = tier === "personal" ? "FREE" : tier === "professional" ? "PROFESSIONAL" : "TEAM";
  return __("%s AI generations/month", grouped(AI_GENERATION_LIMITS[usageTier].monthly));
}

export interface PlanCardText {
  tier: ServicePlanTier;
  name: string;
  description: string;
  /** The price for each period: a dollar amount, or a text such as "Free". */
  price: { monthly: number | string; yearly: number | string };
  period: string;
  allowance: string;
  audience: string;
  inclusions: string[];
}

export function planCardTexts(): PlanCardText[] {
  const product = PRODUCT.name;
  return [
    {
      tier: "personal",
      name: __("Personal"),
      description: __("Create your first live docs and try %s's AI Assistant with sensible limits.", product),
      price: { monthly: __("Free"), yearly: __("Free") },
      period: __("forever"),
      allowance: allowanceText("personal"),
      audience: __("Individuals exploring interactive docs."),
      inclusions: [__("1 user"), __("Limited private docs"), __("Up to 3 published live docs"), __("%s branding", product)],
    },
    {
      tier: "professional",
      name: __("Professional"),
      description: __("For consultants, freelancers, coaches, and creators making polished client-ready docs."),
      price: { monthly: SERVICE_PLANS.pro_monthly.displayAmount!, yearly: SERVICE_PLANS.pro_yearly.displayAmount! },
      period: __("per month"),
      allowance: allowanceText("professional"),
      audience: __("Solo operators and paid client work."),
      inclusions: [
        __("Unlimited private docs"),
        __("Remove %s branding", product),
        __("Up to 50 published live docs"),
        __("Up to 2,500 form submissions/month"),
        __("Priority email support"),
      ],
    },
    {
      tier: "team",
      name: __("Team"),
      description: __("For teams sharing workflows, intake flows, onboarding guides, and reusable templates."),
      price: { monthly: SERVICE_PLANS.team_monthly.displayAmount!, yearly: SERVICE_PLANS.team_yearly.displayAmount! },
      period: __("per user / month"),
      allowance: allowanceText("team"),
      audience: __("Teams that need shared operations."),
      inclusions: [
        __("Team workspace"),
        __("Roles and permissions"),
        __("Shared templates"),
        __("Up to 100 published live docs"),
        __("Up to 10,000 form submissions/month"),
      ],
    },
    {
      tier: "company",
      name: __("Company"),
      description: __("For organizations that need security reviews, admin controls, onboarding, and custom AI volume."),
      price: { monthly: __("By request"), yearly: __("By request") },
      period: __("custom contract"),
      allowance: __("25,000 AI generations/month included"),
      audience: __("Larger organizations and regulated teams."),
      inclusions: [__("SSO and audit logs"), __("Custom limits"), __("Dedicated onboarding"), __("SLA and security review")],
    },
  ];
}

/** A comparison cell: true a check, false a dash, text as text. */
export type FeatureValue = boolean | string;

export interface FeatureRow {
  feature: string;
  values: [FeatureValue, FeatureValue, FeatureValue, FeatureValue];
}

export function featureRows(): FeatureRow[] {
  const product = PRODUCT.name;
  const row = (feature: string, ...values: FeatureRow["values"]): FeatureRow => ({ feature, values });
  return [
    row(__("AI generation allowance"), allowanceText("personal"), allowanceText("professional"), allowanceText("team"), __("25,000/month; custom volume available")),
    row(__("Private docs"), __("Limited"), __("Unlimited"), __("Unlimited"), __("Unlimited")),
    row(__("Published/live docs"), __("Up to 3"), __("Up to 50"), __("Up to 100"), __("Custom")),
    row(__("Form submissions"), __("Up to 100/month"), __("Up to 2,500/month"), __("10,000/month"), __("Custom")),
    row(__("%s branding", product), __("Included"), __("Removed"), __("Removed"), __("Removed")),
    row(__("Custom domain"), false, __("Optional"), __("Included"), __("Included")),
    row(__("Team workspaces"), false, false, true, true),
    row(__("Roles and permissions"), false, __("Basic sharing"), true, __("Advanced admin")),
    row(__("Shared templates"), false, __("Personal templates"), true, __("Managed library")),
    row(__("Automations"), false, __("Basic"), true, __("Custom")),
    row(__("Analytics"), __("Basic"), __("Doc analytics"), __("Team analytics"), __("Advanced")),
    row(__("Version history"), __("7 days"), __("90 days"), __("180 days"), __("Custom retention")),
    row(__("Support"), __("Self-serve"), __("Email"), __("Priority"), __("SLA + onboarding")),
    row(__("SSO and audit logs"), false, false, __("Limited admin"), true),
  ];
}

export function faqEntries(): { question: string; answer: string }[] {
  const product = PRODUCT.name;
  return [
    {
      question: __("Why is AI usage limited?"),
      answer: __("Every AI generation runs on paid model capacity. Allowances keep %s fast and fair for everyone and let each plan include the volume its users need.", product),
    },
    {
      question: __("What counts as an AI generation?"),
      answer: __("Each AI request that starts a generation counts once, whether it drafts a doc, rewrites a section or answers a question in the assistant."),
    },
    {
      question: __("Can I buy more AI usage?"),
      answer: __("Move up to a plan with a higher allowance, or contact us about Company for custom AI volume."),
    },
    {
      question: __("Do viewers or form respondents need paid seats?"),
      answer: __("No. People who only read your docs, respond to them or submit forms need no paid seats."),
    },
    {
      question: __("What happens if I hit my AI limit?"),
      answer: __("Your docs keep working for everyone. New AI generations pause until your daily or monthly allowance renews, or until you upgrade your plan."),
    },
    {
      question: __("Can I switch between monthly and yearly?"),
      answer: __("Yes. The billing toggle switches Professional and Team between monthly and yearly checkout; Company stays by request."),
    },
    {
      question: __("When should I choose Team vs Company?"),
      answer: __("Choose Team when a group shares workspaces, templates and workflows. Choose Company when you need SSO, audit logs, security reviews, custom limits or a contract."),
    },
  ];
}
