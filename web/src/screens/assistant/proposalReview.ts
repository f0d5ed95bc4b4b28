// Closing the review of an assistant's proposal. The proposal was made for the text as it stood when the review
// opened; a text that changed since (a save's answer, an edit from another device) is never written over.

export interface ProposalReview {
  pageId: string;
  /** The text the proposal was made for. */
  baseline: string;
  final: string;
  name?: string;
}

export type ReviewClosing = { text: string | null; name: string | null } | { problem: "changed" };

/** What Apply or Discard writes to the page (null: nothing), or why the review stays open. */
export function closeReview(review: ProposalReview, latestText: string, apply: boolean): ReviewClosing {
  if (!apply) return { text: null, name: null };
  if (latestText !== review.baseline && latestText !== review.final) return { problem: "changed" };
  return { text: latestText === review.final ? null : review.final, name: review.name ?? null };
}
