// The editor reports its text; the form writes it back a moment later. Passing that echo back to the editor would
// move its caret and undo history, so the host remembers what the editor said and lets only outside changes through.

export interface EchoMemory {
  reported(text: string): void;
  /** Whether a value of the form is a change from outside the editor (and so must reach it). */
  isOutsideChange(value: string): boolean;
  lastReported(): string | undefined;
}

export function createEchoMemory(): EchoMemory {
  let texts: string[] = [];
  return {
    reported(text) {
      texts.push(text);
    },
    isOutsideChange(value) {
      if (texts.length > 0 && texts[texts.length - 1] === value) {
        texts = [];
        return false;
      }
      const index = texts.indexOf(value);
      if (index >= 0) {
        texts.splice(index, 1);
        return false;
      }
      texts = [];
      return true;
    },
    lastReported: () => texts[texts.length - 1],
  };
}
