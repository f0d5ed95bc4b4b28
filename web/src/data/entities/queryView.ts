// What the entity handlers read of an open query.
import type { ObservableQuery } from "@apollo/client";

export function queryName(query: ObservableQuery): string | undefined {
  return query.queryName;
}

export function queryVariable(query: ObservableQuery, name: string): unknown {
  return (query.variables as Record<string, unknown> | undefined)?.[name];
}

export function queryData(query: ObservableQuery): Record<string, unknown> | undefined {
  return query.getCurrentResult().data as Record<string, unknown> | undefined;
}
