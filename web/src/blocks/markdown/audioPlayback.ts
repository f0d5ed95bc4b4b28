// The audio playback interface of documents. It is inert in this application: players report that nothing
// plays, at time 0 of an unknown (0) duration, and their commands do nothing.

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
  release(): void;
}

export function createAudioPlayback(_url: string): AudioPlayback {
  return {
    status: () => ({ playing: false, currentTime: 0, duration: 0 }),
    play: () => {},
    pause: () => {},
    seekTo: () => {},
    setRate: () => {},
    release: () => {},
  };
}

export interface AudioMode {
  playsInSilentMode: boolean;
  allowsRecording: boolean;
}

let audioMode: AudioMode = { playsInSilentMode: false, allowsRecording: false };

/** The mode of the platform's audio session; with the inert playback there is no session to switch, so it is kept. */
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
