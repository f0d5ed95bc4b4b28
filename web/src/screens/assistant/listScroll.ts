// Where the message list scrolls when an answer has ended.
type Edges = Pick<DOMRect, "top" | "bottom">;

/** How far the list scrolls down to show the answer's end, without taking its question out of sight at the top. */
export function revealDistance(list: Edges, question: Edges, answer: Edges): number {
  return Math.max(0, Math.min(answer.bottom - list.bottom, question.top - list.top));
}
