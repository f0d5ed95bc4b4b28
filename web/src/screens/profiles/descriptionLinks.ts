// Web addresses in a profile's description become links; nothing else does, so a description cannot hand the
// system an address of another scheme to open.

export type DescriptionPart = { text: string } | { url: string };

const WEB_ADDRESS = /https?:\/\/[^\s<>"']+/gi;
// Sentence punctuation right after an address belongs to the sentence.
const TRAILING = /[.,;:!?)\]]+$/;

export function descriptionParts(description: string): DescriptionPart[] {
  const parts: DescriptionPart[] = [];
  let last = 0;
  for (const match of description.matchAll(WEB_ADDRESS)) {
    const url = match[0].replace(TRAILING, "");
    const start = match.index;
    if (start > last) parts.push({ text: description.slice(last, start) });
    parts.push({ url });
    last = start + url.length;
  }
  if (last < description.length) parts.push({ text: description.slice(last) });
  return parts;
}
