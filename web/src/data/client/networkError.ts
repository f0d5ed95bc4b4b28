const NETWORK_FAILURE =
  /^(fetch failed|failed to fetch|network request failed|networkerror when attempting to fetch resource|the network connection was lost)\b/i;

/** A request that never got an answer (not an abort, not an HTTP error): the only failure worth repeating. */
export function isNetworkError(error: unknown): boolean {
  if (!error || typeof error !== "object") return false;
  const { name, message, response, statusCode } = error as {
    name?: unknown;
    message?: unknown;
    response?: unknown;
    statusCode?: unknown;
  };
  if (name === "AbortError") return false;
  if (response !== undefined || statusCode !== undefined) return false;
  return typeof message === "string" && NETWORK_FAILURE.test(message);
}
