// The audio playback interface of documents, backed by the web view's own audio element: players report what
// really plays, and tell their listeners when that changes (start, pause, progress, the end, a failure).

export interface AudioPlaybackStatus {
  playing: boolean;
  currentTime: number;
  duration: number;
}

export type PitchCorrectionQuality = "low" | "medium" | "high";

export interface AudioPlayback {
  status(): AudioPlaybackStatus;
  play(): void;
  pause(): void;
  seekTo(seconds: number): void;
  setRate(rate: number, correctPitch: boolean, quality: PitchCorrectionQuality): void;
  /** Stops and lets the address go; its listeners hear nothing more. */
  release(): void;
  /** Calls the listener whenever the status changes; returns the unsubscribe. */
  subscribe(listener: () => void): () => void;
}

const statusEvents = ["play", "playing", "pause", "ended", "timeupdate", "durationchange", "seeked", "error"] as const;

const silentPlayback: AudioPlayback = {
  status: () => ({ playing: false, currentTime: 0, duration: 0 }),
  play: () => {},
  pause: () => {},
  seekTo: () => {},
  setRate: () => {},
  release: () => {},
  subscribe: () => () => {},
};

/**
 * A player of the address over an audio element, which loads nothing before it is played; a failed load or play
 * is silent and reports not playing. While the page is built there is no audio, and the player stays silent.
 */
export function createAudioPlayback(url: string): AudioPlayback {
  if (typeof Audio === "undefined") return silentPlayback;
  const audio = new Audio();
  audio.preload = "none";
  audio.src = url;
  const listeners = new Set<() => void>();
  const notify = () => {
    for (const listener of listeners) listener();
  };
  for (const event of statusEvents) audio.addEventListener(event, notify);
  return {
    status: () => ({
      playing: !audio.paused && !audio.ended && audio.error === null,
      currentTime: audio.currentTime,
      duration: Number.isFinite(audio.duration) ? audio.duration : 0,
    }),
    play: () => {
      // The element says why it cannot play through its error and paused state, which listeners hear.
      Promise.resolve(audio.play()).catch(notify);
    },
    pause: () => audio.pause(),
    seekTo: (seconds) => {
      audio.currentTime = seconds;
    },
    setRate: (rate, correctPitch) => {
      audio.playbackRate = rate;
      audio.preservesPitch = correctPitch;
    },
    release: () => {
      for (const event of statusEvents) audio.removeEventListener(event, notify);
      listeners.clear();
      audio.pause();
      audio.removeAttribute("src");
      audio.load();
    },
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export interface AudioMode {
  playsInSilentMode: boolean;
  allowsRecording: boolean;
}

let audioMode: AudioMode = { playsInSilentMode: false, allowsRecording: false };

/** The mode of the platform's audio session; a web view has no session to switch, so the mode is only kept. */
export const audioSession = {
  mode: (): AudioMode => audioMode,
  setMode(mode: AudioMode) {
    audioMode = mode;
  },
};

type Listener = () => void;

let currentPlayer: AudioPlayback | null = null;
const listeners = new Set<Listener>();

/** The one player that is playing, published for the reader's controls. */
export const currentAudioPlayer = {
  get: () => currentPlayer,
  set(player: AudioPlayback | null) {
    currentPlayer = player;
    for (const listener of listeners) listener();
  },
  clear(player: AudioPlayback) {
    if (currentPlayer === player) currentAudioPlayer.set(null);
  },
  subscribe(listener: Listener) {
    listeners.add(listener);
    return () => listeners.delete(listener);
  },
};

/** "mm:ss" of a number of seconds. */
export function formatPlaybackTime(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${String(Math.floor(whole / 60)).padStart(2, "0")}:${String(whole % 60).padStart(2, "0")}`;
}
