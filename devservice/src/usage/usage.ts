// AI generation allowances per plan tier, counted per signed-in user or, signed out, per device.
import type { Store } from '../store/database.ts';

type Tier = 'FREE' | 'PROFESSIONAL' | 'TEAM' | 'COMPANY';

const LIMITS: Record<Tier, { daily: number; monthly: number }> = {
  FREE: { daily: 10, monthly: 50 },
  PROFESSIONAL: { daily: 100, monthly: 1000 },
  TEAM: { daily: 250, monthly: 5000 },
  COMPANY: { daily: 1000, monthly: 25000 },
};

export const SERVICE_PLAN_IDS = ['pro_monthly', 'pro_yearly', 'team_monthly', 'team_yearly', 'company_monthly', 'company_yearly'];

export function planTier(plan: string | null): Tier {
  if (plan?.startsWith('pro_')) return 'PROFESSIONAL';
  if (plan?.startsWith('team_')) return 'TEAM';
  if (plan?.startsWith('company_')) return 'COMPANY';
  return 'FREE';
}

export interface UsageSummary {
  dailyCount: number;
  monthlyCount: number;
  limits: {
    servicePlan: string | null;
    canUse: boolean;
    dailyLimit: number;
    monthlyLimit: number;
    dailyRemaining: number;
    monthlyRemaining: number;
  };
}

const dayOf = (time: Date): string => time.toISOString().slice(0, 10);

export class Usage {
  readonly #store: Store;

  constructor(store: Store) {
    this.#store = store;
  }

  summary(subjectId: string, plan: string | null, at = new Date()): UsageSummary {
    const day = dayOf(at);
    const rows = this.#store.usage.where({ subjectId }).filter((row) => row.day.slice(0, 7) === day.slice(0, 7));
    const dailyCount = rows.filter((row) => row.day === day).reduce((sum, row) => sum + row.count, 0);
    const monthlyCount = rows.reduce((sum, row) => sum + row.count, 0);
    const { daily, monthly } = LIMITS[planTier(plan)];
    const dailyRemaining = Math.max(0, daily - dailyCount);
    const monthlyRemaining = Math.max(0, monthly - monthlyCount);
    return {
      dailyCount,
      monthlyCount,
      limits: {
        servicePlan: plan,
        canUse: dailyRemaining > 0 && monthlyRemaining > 0,
        dailyLimit: daily,
        monthlyLimit: monthly,
        dailyRemaining,
        monthlyRemaining,
      },
    };
  }

  /** Counts one generation. */
  record(subjectId: string, at = new Date()): void {
    const day = dayOf(at);
    const id = `${subjectId}:${day}`;
    const row = this.#store.usage.get(id);
    if (row === undefined) this.#store.usage.insert({ id, subjectId, day, count: 1 });
    else this.#store.usage.update(id, { count: row.count + 1 });
  }
}
