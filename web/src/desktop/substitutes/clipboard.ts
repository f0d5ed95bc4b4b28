// The clipboard, through the web clipboard interface.
function webClipboard(): Clipboard | undefined {
  return typeof navigator === "undefined" ? undefined : navigator.clipboard;
}

export const hasStringAsync = async (): Promise<boolean> => webClipboard() !== undefined;

export async function getStringAsync(): Promise<string> {
  try {
    return (await webClipboard()?.readText()) ?? "";
  } catch {
    return "";
  }
}

export async function setStringAsync(text: string): Promise<boolean> {
  const clipboard = webClipboard();
  if (!clipboard) return false;
  await clipboard.writeText(text);
  return true;
}
