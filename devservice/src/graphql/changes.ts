// Changes made by one mutation, published to the realtime subscribers once the mutation's transaction is done.
export type MutationType = 'CREATE' | 'UPDATE' | 'DELETE';
export type ItemType = 'DOC' | 'PAGE' | 'SHARE' | 'INTERACTION';

export interface Change {
  mutationType: MutationType;
  itemType: ItemType;
  itemId: string;
  changedFields: string[] | null;
  /** Users the change concerns, as known before and after it. */
  audience: Set<string>;
}

export class ChangeLog {
  readonly #changes: Change[] = [];

  add(change: Change): void {
    this.#changes.push(change);
  }

  drain(): Change[] {
    return this.#changes.splice(0);
  }
}
