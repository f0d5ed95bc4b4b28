// Fields register in document order; each Submit and each step of Steps finds its fields between itself and the
// boundary of the same kind before it.

interface FieldRegistryEntry {
  type: "field";
  key: string;
  name: string;
  order: number;
  active: boolean;
}

interface BoundaryRegistryEntry {
  type: "submit" | "step";
  key: string;
  componentId: string;
  order: number;
}

export type SubmitRegistryEntry = FieldRegistryEntry | BoundaryRegistryEntry;

function sameEntry(a: SubmitRegistryEntry, b: SubmitRegistryEntry): boolean {
  return (Object.keys(a) as Array<keyof SubmitRegistryEntry>).every((key) => a[key] === b[key]) && Object.keys(a).length === Object.keys(b).length;
}

/** The registry with `entry` in place of the entry with its key; the same list when nothing changed. */
export function putRegistryEntry(entries: readonly SubmitRegistryEntry[], entry: SubmitRegistryEntry): readonly SubmitRegistryEntry[] {
  const index = entries.findIndex((existing) => existing.key === entry.key);
  if (index < 0) return [...entries, entry];
  if (sameEntry(entries[index], entry)) return entries;
  return entries.map((existing, at) => (at === index ? entry : existing));
}

/** The names of the active fields between a boundary and the previous boundary of its kind, each once. */
export function getBoundaryFieldScope(entries: readonly SubmitRegistryEntry[], type: "submit" | "step", componentId: string): string[] {
  const sorted = [...entries].sort((a, b) => a.order - b.order);
  const end = sorted.findIndex((entry) => entry.type === type && entry.componentId === componentId);
  if (end < 0) return [];
  let start = end - 1;
  while (start >= 0 && sorted[start].type !== type) start--;
  const names: string[] = [];
  for (const entry of sorted.slice(start + 1, end)) {
    if (entry.type === "field" && entry.active && !names.includes(entry.name)) names.push(entry.name);
  }
  return names;
}
