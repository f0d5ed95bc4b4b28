// "Match columns": the reader pairs a card of the left column with one of the right; pair i is (left[i], right[i]).

export type Side = 0 | 1;

export interface MatchState {
  /** The selected position in each column, or null. */
  currentSelection: [number | null, number | null];
  /** The matched positions of each column. */
  doneSelecting: [number[], number[]];
  /** A wrong pair shown briefly, or nulls. */
  wrongSelection: [number | null, number | null];
}

export const EMPTY_MATCH: MatchState = { currentSelection: [null, null], doneSelecting: [[], []], wrongSelection: [null, null] };

export function readMatchState(value: unknown): MatchState {
  if (typeof value !== "object" || value === null) return EMPTY_MATCH;
  const state = value as Partial<MatchState>;
  const pair = (item: unknown): [number | null, number | null] =>
    Array.isArray(item) ? [typeof item[0] === "number" ? item[0] : null, typeof item[1] === "number" ? item[1] : null] : [null, null];
  const done = Array.isArray(state.doneSelecting) ? state.doneSelecting : [];
  const numbers = (item: unknown) => (Array.isArray(item) ? item.filter((n): n is number => typeof n === "number") : []);
  return { currentSelection: pair(state.currentSelection), doneSelecting: [numbers(done[0]), numbers(done[1])], wrongSelection: pair(state.wrongSelection) };
}

/**
 * Pressing a card: it becomes its column's selection; once both columns have one, the same pair is done and a
 * different pair is marked wrong (the caller clears it after a moment). Both ways the selection clears.
 */
export function pressMatchCard(state: MatchState, side: Side, position: number): MatchState {
  if (state.doneSelecting[side].includes(position)) return state;
  const selection: [number | null, number | null] = [...state.currentSelection];
  selection[side] = position;
  const [left, right] = selection;
  if (left === null || right === null) return { ...state, currentSelection: selection, wrongSelection: [null, null] };
  if (left === right) {
    return { currentSelection: [null, null], doneSelecting: [[...state.doneSelecting[0], left], [...state.doneSelecting[1], right]], wrongSelection: [null, null] };
  }
  return { ...state, currentSelection: [null, null], wrongSelection: [left, right] };
}

export const clearWrongMatch = (state: MatchState): MatchState => ({ ...state, wrongSelection: [null, null] });

/** CORRECT once every pair is done; never WRONG, so an unfinished matching has no verdict. */
export function matchStatus(state: MatchState, pairs: number): "CORRECT" | null {
  return pairs > 0 && state.doneSelecting[0].length >= pairs ? "CORRECT" : null;
}

/** The matched pairs by their texts, "left = right", in the left column's order; "-" when none is matched. */
export function describeMatches(value: unknown, left: readonly string[], right: readonly string[]): string {
  const [done] = readMatchState(value).doneSelecting;
  const pairs = [...done].sort((a, b) => a - b).filter((position) => position < left.length && position < right.length);
  return pairs.length > 0 ? pairs.map((position) => `${left[position]} = ${right[position]}`).join("; ") : "-";
}
