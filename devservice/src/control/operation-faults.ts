// GraphQL operations made to fail, slow down or vanish on request of a test, by operation name.
export type OperationFault =
  | { operationName: string; mode: 'error'; message: string; times?: number }
  | { operationName: string; mode: 'delay'; ms: number; times?: number }
  | { operationName: string; mode: 'status'; status: number; times?: number }
  | { operationName: string; mode: 'drop'; times?: number };

export class OperationFaults {
  #faults: OperationFault[] = [];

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

  clear(): void {
    this.#faults = [];
  }
}
