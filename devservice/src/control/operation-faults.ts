// GraphQL operations made to fail, slow down or vanish on request of a test, by operation name.
export type OperationFault =
  | { operationName: string; mode: 'error'; message: string; times?: number }
  | { operationName: string; mode: 'delay'; ms: number; times?: number }
  | { operationName: string; mode: 'status'; status: number; times?: number }
  | { operationName: string; mode: 'drop'; times?: number };

export class OperationFaults {
  #faults: OperationFault[] = [];
  /** What lets the requests that a delay holds back go on at once. */
  #holds = new Set<() => void>();

  add(fault: OperationFault): void {
    this.#faults.push({ ...fault });
  }

  /** The fault for this operation, if any; one with `times` is used up after that many requests (else once). */
  take(operationName: string | null | undefined): OperationFault | undefined {
    const index = this.#faults.findIndex((f) => f.operationName === operationName);
    if (index < 0) return undefined;
    const fault = this.#faults[index]!;
    const left = (fault.times ?? 1) - 1;
    if (left <= 0) this.#faults.splice(index, 1);
    else fault.times = left;
    return fault;
  }

  /** A delay's wait: its time, or less when the faults are cleared first (then the service holds nothing back). */
  held(ms: number): Promise<void> {
    return new Promise((resolve) => {
      const release = () => {
        clearTimeout(timer);
        this.#holds.delete(release);
        resolve();
      };
      const timer = setTimeout(release, ms);
      this.#holds.add(release);
    });
  }

  clear(): void {
    this.#faults = [];
    for (const release of [...this.#holds]) release();
  }
}
