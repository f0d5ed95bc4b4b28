// What a poll shows after a vote: each option's share of the counted votes.

export interface PollShare {
  count: number;
  /** A whole percentage. */
  percent: number;
}

export function pollShares(counts: readonly number[]): { shares: PollShare[]; total: number } {
  const total = counts.reduce((sum, count) => sum + count, 0);
  return { total, shares: counts.map((count) => ({ count, percent: total > 0 ? Math.round((count / total) * 100) : 0 })) };
}

/** The counts of a poll: the reader's own stored vote counts once. */
export function countsOfVote(options: number, index: number | null): number[] {
  return Array.from({ length: options }, (_, position) => (position === index ? 1 : 0));
}

/** The chosen position of a stored vote {index}, or null. */
export function storedVoteIndex(content: unknown): number | null {
  if (typeof content !== "object" || content === null) return null;
  const index = (content as { index?: unknown }).index;
  return typeof index === "number" && Number.isInteger(index) && index >= 0 ? index : null;
}
