const DEFAULT_SECONDS = 60;

/** A timer's length: a number or a text read as a whole number of seconds, else 60. */
export function timerSeconds(seconds: unknown): number {
  const number = typeof seconds === "string" ? Number.parseInt(seconds, 10) : typeof seconds === "number" ? Math.trunc(seconds) : NaN;
  return Number.isFinite(number) && number >= 0 ? number : DEFAULT_SECONDS;
}

const two = (value: number) => String(value).padStart(2, "0");

/** MM:SS, or HH:MM:SS when an hour or more remains. */
export function formatTimer(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  const hours = Math.floor(whole / 3600);
  const minutes = Math.floor((whole % 3600) / 60);
  const rest = whole % 60;
  return hours > 0 ? `${two(hours)}:${two(minutes)}:${two(rest)}` : `${two(minutes)}:${two(rest)}`;
}
