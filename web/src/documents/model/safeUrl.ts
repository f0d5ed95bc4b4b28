// The one guard for addresses written in documents. Documents come from other people: a link, a media source or
// a frame source may only use the schemes below, so no address can run script in the program's origin.

export type DocumentUrlUse = "link" | "media" | "frame" | "data";

const allowedSchemes: Readonly<Record<DocumentUrlUse, ReadonlySet<string>>> = {
  link: new Set(["http:", "https:", "mailto:", "tel:"]),
  media: new Set(["http:", "https:", "data:", "blob:"]),
  frame: new Set(["https:", "http:"]),
  data: new Set(["https:", "http:"]),
};

// Only pictures, sound and video may come as data addresses (never markup or script).
const mediaDataUrl = /^data:(image\/[\w.+-]+|audio\/[\w.+-]+|video\/[\w.+-]+)[;,]/i;

const scheme = /^([a-zA-Z][a-zA-Z\d+.-]*):/;

/** The address to use, or null when the document may not use it for this purpose. */
export function guardDocumentUrl(value: unknown, use: DocumentUrlUse): string | null {
  if (typeof value !== "string") return null;
  // Browsers drop tabs and line breaks inside addresses and leading controls and spaces ("java\tscript:").
  // eslint-disable-next-line no-control-regex -- the control characters are what is stripped
  const url = value.replace(/[\t\n\r]/g, "").replace(/^[\u0000-\u0020]+/, "");
  if (url === "") return null;
  if (url.startsWith("//")) return `https:${url}`;
  const match = scheme.exec(url);
  if (!match) return use === "frame" || use === "data" ? null : url;
  const protocol = `${match[1].toLowerCase()}:`;
  if (!allowedSchemes[use].has(protocol)) return null;
  if (protocol === "data:" && !mediaDataUrl.test(url)) return null;
  return url;
}
