/** The value a JSON text stands for, or the text itself when it is not JSON. */
export function decodeJsonText(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}
