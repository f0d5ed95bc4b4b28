// @ts-check
// The page console as the program writes it to its output under VELKORA_DEBUG=1 ("[<script>:<line>:<column>: ]CONSOLE
// <source> <level> text", the source left out for console calls), read back from a program log.
import { readFileSync } from 'node:fs';

const SOURCES =
  'XML|JS|NETWORK|CONSOLE-API|STORAGE|APPCACHE|RENDERING|CSS|SECURITY|CONTENTSECURITYPOLICY|OTHER|MEDIA|MEDIASOURCE|WEBRTC|ITPDEBUG|PRIVATECLICKMEASUREMENT|PAYMENTREQUEST|CONTENTBLOCKER';
const MESSAGE = new RegExp(`^(?:(\\S+:\\d+:\\d+): )?CONSOLE (?:(${SOURCES}) )?(LOG|INFO|WARN|ERROR|DEBUG) ?(.*)$`);
/** Lines of the program's own diagnostics and of GLib: they end a message that spans lines. */
const OTHER_LINE = /^(\[debug\] |\(velkora-desktop:\d+\)|\*\* )/;

/** React's hydration failures: minified #418/#423/#425, or the development texts. */
export const HYDRATION = /#(418|423|425)\b|hydrat/i;

/**
 * @typedef {{ source: string, level: string, text: string, where: string }} ConsoleMessage
 */

/**
 * The console messages in a piece of program output; a message's continuation lines join its text.
 * @param {string} output
 * @returns {ConsoleMessage[]}
 */
export function consoleMessages(output) {
  /** @type {ConsoleMessage[]} */
  const messages = [];
  /** @type {ConsoleMessage | undefined} */
  let current;
  for (const line of output.split('\n')) {
    const match = MESSAGE.exec(line);
    if (match) {
      current = { where: match[1] ?? '', source: match[2] ?? 'CONSOLE-API', level: match[3] ?? '', text: match[4] ?? '' };
      messages.push(current);
    } else if (current !== undefined && !OTHER_LINE.test(line)) {
      current.text += `\n${line}`;
    } else {
      current = undefined;
    }
  }
  return messages;
}

/**
 * The messages that fail a page: errors of any source, and anything that speaks of hydration.
 * @param {ConsoleMessage[]} messages
 */
export function failingMessages(messages) {
  return messages.filter((m) => m.level === 'ERROR' || HYDRATION.test(m.text));
}

/** Reads a growing log from where the previous read stopped. */
export class LogCursor {
  /** @param {string} path */
  constructor(path) {
    this.path = path;
    this.offset = 0;
  }

  /**
   * The text added since the last call up to and including the first line that holds `marker`, or undefined
   * (nothing consumed) while no such line is there yet.
   * @param {string} marker
   */
  nextThrough(marker) {
    const text = readFileSync(this.path);
    const at = text.indexOf(marker, this.offset);
    if (at < 0) return undefined;
    const lineEnd = text.indexOf('\n', at);
    const end = lineEnd < 0 ? text.length : lineEnd + 1;
    const added = text.subarray(this.offset, end).toString('utf8');
    this.offset = end;
    return added;
  }

  /** The text added since the last call. */
  next() {
    const text = readFileSync(this.path);
    const added = text.subarray(this.offset).toString('utf8');
    this.offset = text.length;
    return added;
  }
}
