/**
 * The text a person is shown for a failure: the error's own message (an `Error`'s, or the text a native command
 * rejects with), else the fallback.
 */
export function errorText(error: unknown, fallback: string = String(error)): string {
  return errorMessage(error) ?? fallback;
}

/** The error's own message, if it carries one. */
export function errorMessage(error: unknown): string | null {
  if (error instanceof Error) return error.message || null;
  return typeof error === "string" && error !== "" ? error : null;
}
