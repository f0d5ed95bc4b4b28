import slugify from "slugify";

/** The address word of a name: accented letters transliterated, other marks dropped, spaces to hyphens, lower case. */
export function docSlug(name: string): string {
  return slugify(name, { lower: true, strict: true });
}
