import { fitsMaskToken, maskHasTokens } from "@/ui/forms/mask";

// A stored value is shown in a masked field only when it fits the field's mask; otherwise the field starts empty
// (a value written for another mask, or the bare prefix, is not shown as if the reader had typed it).

/** The text a masked field shows for a stored text. */
export function shownMaskedText(value: string, mask: string | undefined): string {
  if (!mask || value === "") return value;
  if (!maskHasTokens(mask)) return value.trim() === mask.trim() ? "" : value;
  const maskChars = Array.from(mask);
  const valueChars = Array.from(value);
  let at = 0;
  while (at < maskChars.length && !"9AS".includes(maskChars[at]) && valueChars[at] === maskChars[at]) at += 1;
  const firstToken = maskChars.slice(at).find((char) => "9AS".includes(char));
  return firstToken && fitsMaskToken(firstToken, valueChars[at]) ? value : "";
}

/** Whether the mask is a fixed prefix shown beside the field rather than a pattern applied to it. */
export const isPrefixMask = (mask: string | undefined): mask is string => !!mask && !maskHasTokens(mask);
