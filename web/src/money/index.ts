// Money shared by the plans, creator subscriptions, payouts and document payments: price tiers, service plans
// and their AI allowances, and the one amount formatter.
export {
  
  formatAmount,
  formatMinorUnits,
  fromMinorUnits,
  
  toMinorUnits,
} from "./money";
export {
  getTierPrice,
  PRICE_CURRENCIES,
  PRICE_MATRIX,
  PRICE_OPTIONS,
  PRICE_TIERS,
  
  
  
} from "./priceTiers";
export {
  AI_GENERATION_LIMITS,
  getServicePlan,
  getServicePlanName,
  getServicePlanNameFromLimits,
  getServicePlanTier,
  getServicePlanTierFromLimits,
  isServicePlanId,
  
  SERVICE_PLAN_IDS_SET,
  SERVICE_PLANS,
  type BillingInterval,
  
  
  type ServicePlanId,
  type ServicePlanTier,
  
  
} from "./servicePlans";
