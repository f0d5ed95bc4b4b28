/**
 * `make` of a key, kept for the last `limit` keys asked for: a text's formulas and code come back unchanged with
 * every render of it (each edit, each page of a reader), and working them out is much of a render.
 */
export function keptByContent<T>(limit: number, make: (key: string) => T): (key: string) => T {
  const kept = new Map<string, T>();
  return (key) => {
    let value = kept.get(key);
    if (value !== undefined || kept.has(key)) {
      kept.delete(key);
    } else {
      value = make(key);
      if (kept.size >= limit) kept.delete(kept.keys().next().value!);
    }
    kept.set(key, value as T);
    return value as T;
  };
}
