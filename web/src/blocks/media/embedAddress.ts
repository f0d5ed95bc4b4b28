import { guardDocumentUrl } from "@/documents/model/safeUrl";

// Where an embed's address is shown: video sites' own players, anything else as it is once the address guard
// lets it into a frame.

export type EmbedKind = "youtube" | "vimeo" | "other";

export interface EmbedTarget {
  kind: EmbedKind;
  src: string;
}

const YOUTUBE_PLAYER = "https://www.youtube.com/embed/";
const VIMEO_PLAYER = "https://player.vimeo.com/video/";

const youtubeQuery = new URLSearchParams({ rel: "0", iv_load_policy: "3", playsinline: "1", controls: "1" });
const vimeoQuery = new URLSearchParams({ badge: "0", autopause: "0", byline: "0", portrait: "0", title: "0", dnt: "1" });

const youtubeId = /^[\w-]{11}$/;
const vimeoId = /^\d+$/;

const youtubeHosts = new Set(["youtube.com", "www.youtube.com", "m.youtube.com", "youtube-nocookie.com", "www.youtube-nocookie.com"]);
const vimeoHosts = new Set(["vimeo.com", "www.vimeo.com", "player.vimeo.com"]);

function parsed(address: string): URL | null {
  try {
    return new URL(address);
  } catch {
    return null;
  }
}

function youtubeVideo(url: URL): string | null {
  const host = url.hostname.toLowerCase();
  const segments = url.pathname.split("/").filter(Boolean);
  let id: string | null = null;
  if (host === "youtu.be") id = segments[0] ?? null;
  else if (youtubeHosts.has(host)) {
    if (segments[0] === "watch") id = url.searchParams.get("v");
    else if (segments[0] === "embed" || segments[0] === "v") id = segments[1] ?? null;
  }
  return id !== null && youtubeId.test(id) ? id : null;
}

function vimeoVideo(url: URL): string | null {
  const host = url.hostname.toLowerCase();
  if (!vimeoHosts.has(host)) return null;
  const segments = url.pathname.split("/").filter(Boolean);
  const id = host === "player.vimeo.com" ? (segments[0] === "video" ? segments[1] : undefined) : segments[0];
  return id !== undefined && vimeoId.test(id) ? id : null;
}

/** The frame for an embed's address, or null when the address may not be framed. */
export function classifyEmbed(address: unknown): EmbedTarget | null {
  const guarded = guardDocumentUrl(address, "frame");
  if (guarded === null) return null;
  const url = parsed(guarded);
  if (url === null) return null;
  const youtube = youtubeVideo(url);
  if (youtube !== null) return { kind: "youtube", src: `${YOUTUBE_PLAYER}${youtube}?${youtubeQuery}` };
  const vimeo = vimeoVideo(url);
  if (vimeo !== null) return { kind: "vimeo", src: `${VIMEO_PLAYER}${vimeo}?${vimeoQuery}` };
  return { kind: "other", src: guarded };
}

export const EMBED_PERMISSIONS: Readonly<Record<EmbedKind, string>> = {
  youtube: "accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture",
  vimeo: "autoplay; fullscreen; picture-in-picture",
  other: "autoplay; fullscreen; picture-in-picture",
};

const MAPS = "https://www.google.com/maps";

const coordinate = (value: unknown): number | null => {
  const number = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
  return typeof number === "number" && Number.isFinite(number) ? number : null;
};

/** The map embed of a place, or null without a readable latitude and longitude. */
export function mapEmbedAddress(latitude: unknown, longitude: unknown, zoom: unknown = 14): string | null {
  const lat = coordinate(latitude);
  const lng = coordinate(longitude);
  if (lat === null || lng === null) return null;
  const z = coordinate(zoom) ?? 14;
  return `${MAPS}?${new URLSearchParams({ q: `${lat},${lng}`, z: String(z), output: "embed" })}`;
}
