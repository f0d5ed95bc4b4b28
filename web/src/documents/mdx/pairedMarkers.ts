import type { Extension as FromMarkdownExtension } from "mdast-util-from-markdown";
import { splice } from "micromark-util-chunked";
import { classifyCharacter } from "micromark-util-classify-character";
import { resolveAll } from "micromark-util-resolve-all";
import { codes, constants, types } from "micromark-util-symbol";
import type { Code, Event, Extension, Resolver, State, Token, TokenizeContext, Tokenizer } from "micromark-util-types";

// Highlights ("==text==") and coloured text ("^^text^^") are spans between two doubled markers. No published
// extension pairs doubled markers with the rules these need (a doubled run only, runs of four as plain text,
// coloured text never across a line), so this follows the pairing of the GFM strikethrough extension with a
// configurable marker; its test checks it against that extension on the tilde.

declare module "micromark-util-types" {
  interface TokenTypeMap {
    highlight: "highlight";
    highlightSequence: "highlightSequence";
    highlightSequenceTemporary: "highlightSequenceTemporary";
    highlightText: "highlightText";
    textColor: "textColor";
    textColorSequence: "textColorSequence";
    textColorSequenceTemporary: "textColorSequenceTemporary";
    textColorText: "textColorText";
  }
}

type PairedMarkerName = "highlight" | "textColor";

export interface PairedMarkerOptions {
  name: PairedMarkerName;
  marker: NonNullable<Code>;
  /** Whether the span may run across a line ending of its paragraph. */
  acrossLines: boolean;
}

interface MarkerToken extends Token {
  _open?: boolean;
  _close?: boolean;
}

export function pairedMarkerSyntax({ name, marker, acrossLines }: PairedMarkerOptions): Extension {
  const temporary = `${name}SequenceTemporary` as const;
  const sequence = `${name}Sequence` as const;
  const textType = `${name}Text` as const;

  const spansLines = (events: Event[], open: number, close: number) =>
    events.slice(open + 1, close).some(([, token]) => token.type === types.lineEnding);

  const resolveAllPairs: Resolver = (events, context) => {
    let index = -1;
    while (++index < events.length) {
      const closer = events[index][1] as MarkerToken;
      if (events[index][0] !== "enter" || closer.type !== temporary || !closer._close) continue;
      let open = index;
      while (open--) {
        const opener = events[open][1] as MarkerToken;
        if (events[open][0] !== "exit" || opener.type !== temporary || !opener._open) continue;
        if (!acrossLines && spansLines(events, open, index)) break;
        closer.type = sequence;
        opener.type = sequence;
        const span: Token = { type: name, start: { ...opener.start }, end: { ...closer.end } };
        const text: Token = { type: textType, start: { ...opener.end }, end: { ...closer.start } };
        const nextEvents: Event[] = [
          ["enter", span, context],
          ["enter", opener, context],
          ["exit", opener, context],
          ["enter", text, context],
        ];
        const insideSpan = context.parser.constructs.insideSpan.null;
        if (insideSpan) splice(nextEvents, nextEvents.length, 0, resolveAll(insideSpan, events.slice(open + 1, index), context));
        splice(nextEvents, nextEvents.length, 0, [
          ["exit", text, context],
          ["enter", closer, context],
          ["exit", closer, context],
          ["exit", span, context],
        ]);
        splice(events, open - 1, index - open + 3, nextEvents);
        index = open + nextEvents.length - 2;
        break;
      }
    }
    for (const [, token] of events) if (token.type === temporary) token.type = types.data;
    return events;
  };

  const tokenize: Tokenizer = function (this: TokenizeContext, effects, ok, nok) {
    const previous = this.previous;
    const events = this.events;
    let size = 0;

    const more: State = (code) => {
      const before = classifyCharacter(previous);
      if (code === marker) {
        // A third marker makes the run plain text.
        if (size > 1) return nok(code);
        effects.consume(code);
        size++;
        return more;
      }
      if (size < 2) return nok(code);
      const token = effects.exit(temporary) as MarkerToken;
      const after = classifyCharacter(code);
      token._open = !after || (after === constants.attentionSideAfter && Boolean(before));
      token._close = !before || (before === constants.attentionSideAfter && Boolean(after));
      return ok(code);
    };

    return (code) => {
      if (previous === marker && events[events.length - 1][1].type !== types.characterEscape) return nok(code);
      effects.enter(temporary);
      return more(code);
    };
  };

  const construct = { name, tokenize, resolveAll: resolveAllPairs };
  return {
    text: { [marker]: construct },
    insideSpan: { null: [construct] },
    attentionMarkers: { null: [marker] },
  };
}

export const highlightSyntax = () => pairedMarkerSyntax({ name: "highlight", marker: codes.equalsTo, acrossLines: true });
export const textColorSyntax = () => pairedMarkerSyntax({ name: "textColor", marker: codes.caret, acrossLines: false });

declare module "mdast" {
  interface Mark extends Parent {
    type: "mark";
    children: PhrasingContent[];
  }
  interface TextColor extends Parent {
    type: "textColor";
    children: PhrasingContent[];
  }
  interface PhrasingContentMap {
    mark: Mark;
    textColor: TextColor;
  }
  interface RootContentMap {
    mark: Mark;
    textColor: TextColor;
  }
}

/** Marks become `mark` elements and coloured text `TextColor` elements of the rendered tree. */
export function highlightFromMarkdown(): FromMarkdownExtension {
  return {
    canContainEols: ["mark"],
    enter: {
      highlight(token) {
        this.enter({ type: "mark", children: [], data: { hName: "mark" } }, token);
      },
    },
    exit: {
      highlight(token) {
        this.exit(token);
      },
    },
  };
}

export function textColorFromMarkdown(): FromMarkdownExtension {
  return {
    enter: {
      textColor(token) {
        this.enter({ type: "textColor", children: [], data: { hName: "TextColor" } }, token);
      },
    },
    exit: {
      textColor(token) {
        this.exit(token);
      },
    },
  };
}
