// A plan that takes effect after a number of answered calls: stands in for a payment that activates later.
export interface PlanSwitch {
  userId: string;
  servicePlan: string | null;
  /** Calls of `operationName` by that user answered with the old plan before the switch. */
  afterCalls: number;
  operationName: string;
}

export class PlanSwitches {
  #pending: PlanSwitch[] = [];

  add(planSwitch: PlanSwitch): void {
    this.#pending.push({ ...planSwitch });
  }

  /** Counts an answered call; answers the switches that are due now. */
  observe(operationName: string | null | undefined, userId: string | null): PlanSwitch[] {
    const due: PlanSwitch[] = [];
    for (const planSwitch of this.#pending) {
      if (planSwitch.userId !== userId || planSwitch.operationName !== operationName) continue;
      if (--planSwitch.afterCalls <= 0) due.push(planSwitch);
    }
    this.#pending = this.#pending.filter((planSwitch) => !due.includes(planSwitch));
    return due;
  }

  clear(): void {
    this.#pending = [];
  }
}
