import type { ApolloCache, ObservableQuery } from "@apollo/client";

export type MutationType = "CREATE" | "UPDATE" | "DELETE";

export type EntityRecord = { id?: string; __typename?: string } & Record<string, unknown>;

/** One entity's change, from a mutation result or a realtime notification. */
export interface EntityChange {
  item?: EntityRecord | null;
  itemId?: string | null;
  mutationType: MutationType;
  changedFields?: readonly string[] | null;
  previous?: EntityRecord | null;
}

export type ServiceCache = ApolloCache<unknown>;

/** The cache steps of one entity type; each is optional. */
export interface EntityHandler {
  create?(cache: ServiceCache, item: EntityRecord): void;
  update?(cache: ServiceCache, item: EntityRecord): void;
  delete?(cache: ServiceCache, id: string, previous?: EntityRecord | null): void;
  /** Whether the open query shows something this change touches, so that it has to be fetched again. */
  affects?(query: ObservableQuery, change: EntityChange): boolean;
  optimisticResponse?(input: unknown): Record<string, unknown>;
}
