import { monotonicFactory } from 'ulid';

const next = monotonicFactory();

/** Opaque ids that sort by creation: a type prefix and a ULID. */
export function newId(prefix: string): string {
  return `${prefix}_${next().toLowerCase()}`;
}

export function now(): string {
  return new Date().toISOString();
}
