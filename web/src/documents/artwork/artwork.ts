// A document's avatar and cover: presets drawn by the program, or uploaded images known to the service by id.

export type ArtworkKind = "EMOJI" | "ICON" | "ILLUSTRATION" | "UPLOAD";
export type ArtworkRole = "AVATAR" | "COVER";

export interface ArtworkRecord {
  id?: string | null;
  kind?: ArtworkKind | string | null;
  presetKey?: string | null;
  role?: ArtworkRole | string | null;
  uri?: string | null;
  thumbnail?: string | null;
  original?: string | null;
  width?: number | null;
  height?: number | null;
  size?: number | null;
  mimeType?: string | null;
}

/** What the editor's form holds. */
export type ArtworkFormValue = Pick<ArtworkRecord, "id" | "width" | "height" | "size" | "mimeType" | "kind" | "presetKey" | "uri">;
/** What the service is sent: an upload is known by its id, never by its address. */
export type ArtworkInput = Pick<ArtworkRecord, "id" | "width" | "height" | "size" | "mimeType" | "kind" | "presetKey">;

function pick<K extends keyof ArtworkRecord>(artwork: ArtworkRecord, keys: readonly K[]): Pick<ArtworkRecord, K> {
  const out: Partial<ArtworkRecord> = {};
  for (const key of keys) if (artwork[key] !== undefined) out[key] = artwork[key] as never;
  return out as Pick<ArtworkRecord, K>;
}

const INPUT_KEYS = ["id", "width", "height", "size", "mimeType", "kind", "presetKey"] as const;

export function toArtworkFormValue(artwork: ArtworkRecord | null | undefined): ArtworkFormValue | null {
  return artwork ? pick(artwork, [...INPUT_KEYS, "uri"]) : null;
}

export function toArtworkInput(artwork: ArtworkRecord | null | undefined): ArtworkInput | null {
  return artwork ? pick(artwork, INPUT_KEYS) : null;
}

export interface ArtworkPreset {
  key: string;
  label: string;
}
export interface EmojiPreset extends ArtworkPreset {
  emoji: string;
}
export interface IllustrationPreset extends ArtworkPreset {
  uri: string;
}

export const AVATAR_EMOJI_PRESETS: readonly EmojiPreset[] = [
  { key: "emoji-books", label: "Books", emoji: "📚" },
  { key: "emoji-sparkles", label: "Sparkles", emoji: "✨" },
  { key: "emoji-bulb", label: "Idea", emoji: "💡" },
  { key: "emoji-target", label: "Target", emoji: "🎯" },
  { key: "emoji-rocket", label: "Rocket", emoji: "🚀" },
  { key: "emoji-pencil", label: "Pencil", emoji: "✏️" },
  { key: "emoji-calendar", label: "Calendar", emoji: "🗓️" },
  { key: "emoji-check", label: "Complete", emoji: "✅" },
  { key: "emoji-chart", label: "Chart", emoji: "📊" },
  { key: "emoji-briefcase", label: "Briefcase", emoji: "💼" },
  { key: "emoji-laptop", label: "Laptop", emoji: "💻" },
  { key: "emoji-flask", label: "Experiment", emoji: "🧪" },
  { key: "emoji-palette", label: "Palette", emoji: "🎨" },
  { key: "emoji-camera", label: "Camera", emoji: "📷" },
  { key: "emoji-music", label: "Music", emoji: "🎵" },
  { key: "emoji-guitar", label: "Guitar", emoji: "🎸" },
  { key: "emoji-globe", label: "Globe", emoji: "🌍" },
  { key: "emoji-plane", label: "Travel", emoji: "✈️" },
  { key: "emoji-seedling", label: "Growth", emoji: "🌱" },
  { key: "emoji-heart", label: "Heart", emoji: "❤️" },
  { key: "emoji-apple", label: "Food", emoji: "🍎" },
  { key: "emoji-dumbbell", label: "Fitness", emoji: "🏋️" },
  { key: "emoji-medal", label: "Achievement", emoji: "🏅" },
  { key: "emoji-star", label: "Favorite", emoji: "⭐" },
];

export const AVATAR_ICON_PRESETS: readonly ArtworkPreset[] = [
  { key: "icon-book-open", label: "Book" },
  { key: "icon-briefcase", label: "Briefcase" },
  { key: "icon-calculator", label: "Calculator" },
  { key: "icon-calendar-days", label: "Calendar" },
  { key: "icon-clipboard-list", label: "Checklist" },
  { key: "icon-code-2", label: "Code" },
  { key: "icon-compass", label: "Compass" },
  { key: "icon-dumbbell", label: "Fitness" },
  { key: "icon-flask-conical", label: "Experiment" },
  { key: "icon-graduation-cap", label: "Learning" },
  { key: "icon-heart", label: "Heart" },
  { key: "icon-lightbulb", label: "Idea" },
  { key: "icon-music", label: "Music" },
  { key: "icon-palette", label: "Creativity" },
  { key: "icon-plane", label: "Travel" },
  { key: "icon-sparkles", label: "Sparkles" },
];

const cover = (name: string, label: string): IllustrationPreset => ({ key: `cover-${name}`, label, uri: `/artwork/covers/${name}.webp` });

export const COVER_ILLUSTRATION_PRESETS: readonly IllustrationPreset[] = [
  cover("ideas", "Ideas"),
  cover("planning", "Planning"),
  cover("learning", "Learning"),
  cover("finance", "Finance"),
  cover("wellness", "Wellness"),
  cover("travel", "Travel"),
  cover("creativity", "Creativity"),
  cover("technology", "Technology"),
];

const ARTWORK_FALLBACK_COLORS = ["$blue7", "$green7", "$orange7", "$purple7", "$pink7", "$yellow7"] as const;

export function getEmojiPreset(key: string | null | undefined): EmojiPreset | undefined {
  return AVATAR_EMOJI_PRESETS.find((preset) => preset.key === key);
}

/** The address to draw: an illustration's own, else the thumbnail, the upload, the original. */
export function getArtworkImageUri(artwork: ArtworkRecord | null | undefined): string | undefined {
  if (!artwork) return undefined;
  if (artwork.kind === "ILLUSTRATION") return COVER_ILLUSTRATION_PRESETS.find((preset) => preset.key === artwork.presetKey)?.uri;
  return artwork.thumbnail || artwork.uri || artwork.original || undefined;
}

/** A colour chosen by the seed's code points, so a document keeps its colour. */
export function getArtworkFallbackColor(seed: string | null | undefined, colors: readonly string[] = ARTWORK_FALLBACK_COLORS): string {
  let sum = 0;
  for (const character of seed ?? "") sum += character.codePointAt(0) ?? 0;
  return colors[sum % colors.length]!;
}
