import { atom, type Atom } from "jotai";
import { unwrap } from "jotai/utils";

export type Loadable<T> =
  | { state: "loading" }
  | { state: "hasData"; data: T }
  | { state: "hasError"; error: unknown };

const PENDING = Symbol("pending");

/** A cell's value as a loadable record (jotai 3 dropped `loadable`; its contract is rebuilt on `unwrap`). */
export function createLoadableAtom<T>(source: Atom<T | Promise<T>>): Atom<Loadable<T>> {
  const unwrapped = unwrap(source, () => PENDING);
  return atom((get): Loadable<T> => {
    try {
      const value = get(unwrapped);
      return value === PENDING ? { state: "loading" } : { state: "hasData", data: value as T };
    } catch (error) {
      return { state: "hasError", error };
    }
  });
}
