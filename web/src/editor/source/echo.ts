// The host echoes what the source view reported back through `content`. An echo must not replace the document
// (that would reset the caret and the undo history); a text the view did not write must.

const REMEMBERED_TEXTS = 30;

export interface EchoMemory {
  readonly reported: readonly string[];
}

export const emptyEchoMemory: EchoMemory = { reported: [] };

/** After the view reported `text`: remembered, the oldest dropped beyond the limit. */
export function rememberReported(memory: EchoMemory, text: string): EchoMemory {
  return { reported: [...memory.reported, text].slice(-REMEMBERED_TEXTS) };
}

export interface ContentDecision {
  replace: boolean;
  memory: EchoMemory;
}

/** What to do when `content` arrives while the view shows `shown`. */
export function receiveContent(memory: EchoMemory, shown: string, content: string): ContentDecision {
  if (content === shown || memory.reported.includes(content)) {
    return { replace: false, memory: { reported: memory.reported.filter((text) => text !== content) } };
  }
  return { replace: true, memory: emptyEchoMemory };
}
