import { createAudioPlayback, type AudioPlayback, type PitchCorrectionQuality } from "@/blocks/markdown/audioPlayback";

export interface SpeechParams {
  rate?: number;
  correctPitch?: boolean;
  quality?: PitchCorrectionQuality;
  /** False prepares the player without playing. */
  shouldPlay?: boolean;
}

export interface PlaySpeechOptions {
  text: string;
  language?: string;
  /** The speech endpoint of the environment. */
  endpoint: string;
  params?: SpeechParams;
  createPlayback?: (url: string) => AudioPlayback;
}

export const DEFAULT_SPEECH_LANGUAGE = "en-US";

/** The speech endpoint's address for a text in a language. */
function speechAddress(endpoint: string, text: string, language: string): string {
  const url = new URL(endpoint);
  url.searchParams.append("text", text);
  url.searchParams.append("language", language);
  return url.toString();
}

/** Reads a text aloud through the speech endpoint; the caller stops the returned player. */
export function playSpeech({ text, language = DEFAULT_SPEECH_LANGUAGE, endpoint, params = {}, createPlayback = createAudioPlayback }: PlaySpeechOptions): AudioPlayback {
  const player = createPlayback(speechAddress(endpoint, text, language));
  if (params.rate !== undefined) player.setRate(params.rate, params.correctPitch ?? false, params.quality ?? "high");
  player.seekTo(0);
  if (params.shouldPlay !== false) player.play();
  return player;
}
