// The document's tags: trimmed, and never twice in different letter case.

export const TAG_EXISTS = "This tag already exists.";

export function addTag(tags: readonly string[], text: string): { tags: string[] } | { error: string } | null {
  const tag = text.trim();
  if (!tag) return null;
  if (tags.some((existing) => existing.toLowerCase() === tag.toLowerCase())) return { error: TAG_EXISTS };
  return { tags: [...tags, tag] };
}

export function removeTagAt(tags: readonly string[], index: number): string[] {
  return tags.filter((_, at) => at !== index);
}
