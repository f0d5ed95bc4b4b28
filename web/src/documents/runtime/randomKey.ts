/** A registration key: the prefix, "_" and 9 random base-36 characters. */
export function randomKey(prefix: string): string {
  let suffix = "";
  while (suffix.length < 9) suffix += Math.random().toString(36).slice(2);
  return `${prefix}_${suffix.slice(0, 9)}`;
}
