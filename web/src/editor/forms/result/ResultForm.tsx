"use client";

// The result's form: its label, and one line where prefix, formula and suffix are typed together and the inputs
// the formula names stand as chips.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type FocusEvent, type KeyboardEvent, type MouseEvent } from "react";
import { formulaSegments } from "@/blocks/data/formula";
import { __ } from "@/i18n/localisation";
import { PlainField, type ComponentFormProps } from "../FormPieces";
import { textOf } from "../formValues";
import { caretOffset, EMPTY_TEXT, readLine, tokenAt } from "./formulaLine";
import {
  formulaInputs,
  insertReference,
  nearestSegment,
  propertiesToTokens,
  queryBefore,
  removeToken,
  suggestionsFor,
  tokensToProperties,
  writeIsDeferred,
  type FormulaInput,
  type FormulaToken,
} from "./formulaTokens";

const WRITE_DELAY_MS = 150;

interface SuggestionTarget {
  index: number;
  start: number;
  end: number;
  query: string;
}

/** Where the suggestions apply: the word before the caret, or else at the end of the last text that has one. */
function suggestionTarget(tokens: readonly FormulaToken[], caret: number | null): SuggestionTarget | null {
  const at = caret === null ? null : tokenAt(tokens, caret);
  const candidates = at ? [at] : [...tokens.entries()].reverse().map(([index, token]) => ({ index, offset: token.value.length }));
  for (const candidate of candidates) {
    const token = tokens[candidate.index];
    if (token.type !== "text") continue;
    const query = queryBefore(token.value, candidate.offset);
    if (query) return { index: candidate.index, start: query.start, end: candidate.offset, query: query.query };
  }
  return null;
}

const lineText = (tokens: readonly FormulaToken[]) => tokens.map((token) => token.value).join("");

function Segments({ token, index }: { token: Extract<FormulaToken, { type: "text" }>; index: number }) {
  if (token.value === "") {
    return (
      <span data-token-index={index} data-role={token.role}>
        {EMPTY_TEXT}
      </span>
    );
  }
  return (
    <>
      {formulaSegments(token.value).map((segment, position) => {
        const accent = segment.kind === "operator" || (segment.kind === "number" && token.role === "formula");
        return (
          <span key={position} data-token-index={index} data-role={token.role} className={accent ? "result-form-accent" : undefined}>
            {segment.text}
          </span>
        );
      })}
    </>
  );
}

function placeCaret(node: Node, offset: number) {
  const selection = window.getSelection();
  if (!selection) return;
  const range = document.createRange();
  range.setStart(node, offset);
  range.collapse(true);
  selection.removeAllRanges();
  selection.addRange(range);
}

/** Focuses the line with the caret at the end of its last text. */
function caretAtEnd(drawn: HTMLDivElement) {
  drawn.focus();
  const last = [...drawn.querySelectorAll<HTMLElement>("[data-token-index]")].findLast((piece) => piece.dataset.variable === undefined);
  if (last?.firstChild) placeCaret(last.firstChild, last.firstChild.textContent?.length ?? 0);
}

export default function ResultForm(props: ComponentFormProps) {
  const { onChange } = props;
  const inputs = useMemo(() => formulaInputs(props.inputs), [props.inputs]);
  const names = useMemo(() => inputs.map((input) => input.name), [inputs]);
  const parts = { prefix: textOf(props.prefix), formula: textOf(props.formula), suffix: textOf(props.suffix) };
  const fromProperties = () => propertiesToTokens(parts, inputs);

  const line = useRef<HTMLDivElement>(null);
  const focused = useRef(false);
  const current = useRef<FormulaToken[]>(fromProperties());
  const [shown, setShown] = useState(current.current);
  const [version, setVersion] = useState(0);
  const [target, setTarget] = useState<SuggestionTarget | null>(null);
  const pending = useRef<{ timer: ReturnType<typeof setTimeout>; tokens: FormulaToken[] } | null>(null);
  const afterDraw = useRef<((drawn: HTMLDivElement) => void) | null>(null);

  const writeNow = useCallback(
    (tokens: readonly FormulaToken[]) => {
      const written = tokensToProperties(tokens, names);
      onChange({ prefix: written.prefix || undefined, formula: written.formula, suffix: written.suffix || undefined });
    },
    [names, onChange],
  );
  const flush = useCallback(() => {
    if (!pending.current) return;
    clearTimeout(pending.current.timer);
    const { tokens } = pending.current;
    pending.current = null;
    writeNow(tokens);
  }, [writeNow]);
  const flushOnLeave = useRef(flush);
  flushOnLeave.current = flush;
  useEffect(() => () => flushOnLeave.current(), []);

  const write = (tokens: FormulaToken[]) => {
    if (pending.current) clearTimeout(pending.current.timer);
    pending.current = null;
    if (!writeIsDeferred(inputs.length, lineText(tokens))) return writeNow(tokens);
    pending.current = { tokens, timer: setTimeout(flush, WRITE_DELAY_MS) };
  };

  /** Draws a token line anew (the editable content is replaced), then runs `then` on it. */
  const redraw = (tokens: FormulaToken[], then: ((drawn: HTMLDivElement) => void) | null = null) => {
    current.current = tokens;
    afterDraw.current = then;
    setShown(tokens);
    setVersion((value) => value + 1);
  };

  // Changes from outside show while the line is not being edited.
  const outside = JSON.stringify([parts, names]);
  useEffect(() => {
    if (focused.current) return;
    const tokens = fromProperties();
    if (JSON.stringify(tokens) === JSON.stringify(current.current)) return;
    redraw(tokens);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only a change of the written parts or of the inputs counts.
  }, [outside]);

  useLayoutEffect(() => {
    const then = afterDraw.current;
    afterDraw.current = null;
    if (then && line.current) then(line.current);
  }, [version]);

  const findTarget = () => {
    if (line.current) setTarget(suggestionTarget(current.current, caretOffset(line.current, window.getSelection())));
  };
  const onInput = () => {
    if (!line.current) return;
    const tokens = readLine(line.current);
    current.current = tokens;
    write(tokens);
    findTarget();
  };

  const choose = (input: FormulaInput) => {
    if (!target) return;
    const tokens = insertReference(current.current, target.index, target.start, target.end, input.name);
    if (pending.current) clearTimeout(pending.current.timer);
    pending.current = null;
    writeNow(tokens);
    setTarget(null);
    // The new chip stands where the query's token was, after the text before the query.
    const chipIndex = tokens.findIndex((token, index) => token.type === "variable" && index >= target.index && token.value === input.name);
    redraw(tokens, (drawn) => {
      drawn.focus();
      const next = drawn.querySelector(`[data-token-index="${chipIndex + 1}"]`);
      if (next?.firstChild) placeCaret(next.firstChild, next.textContent === EMPTY_TEXT ? 1 : 0);
    });
  };

  const removeChip = (index: number) => {
    const tokens = removeToken(current.current, index);
    writeNow(tokens);
    redraw(tokens, caretAtEnd);
  };

  const onBlur = (event: FocusEvent<HTMLDivElement>) => {
    // Focus moving onto a chip of the line stays in the line.
    if (event.relatedTarget instanceof Node && line.current?.contains(event.relatedTarget)) return;
    focused.current = false;
    flush();
    setTarget(null);
    redraw(propertiesToTokens(tokensToProperties(current.current, names), inputs));
  };

  /** A press beside the text puts the caret at the nearest piece of it. */
  const onMouseDown = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target !== line.current) return;
    const pieces = [...line.current.querySelectorAll<HTMLElement>("[data-token-index]")];
    const boxes = pieces.map((piece) => piece.getBoundingClientRect());
    const nearest = nearestSegment(boxes, event.clientX, event.clientY);
    event.preventDefault();
    if (!nearest) return caretAtEnd(line.current);
    line.current.focus();
    const piece = pieces[nearest.index];
    if (piece.dataset.variable !== undefined) {
      const parent = piece.parentNode!;
      const position = [...parent.childNodes].indexOf(piece) + (nearest.after ? 1 : 0);
      placeCaret(parent, position);
    } else if (piece.firstChild) {
      placeCaret(piece.firstChild, nearest.after ? (piece.firstChild.textContent?.length ?? 0) : 0);
    }
  };

  const chipKey = (index: number) => (event: KeyboardEvent<HTMLSpanElement>) => {
    if (event.key !== "Backspace" && event.key !== "Delete") return;
    event.preventDefault();
    removeChip(index);
  };

  const labelOf = (name: string) => inputs.find((input) => input.name === name)?.label ?? name;
  const suggestions = target ? suggestionsFor(target.query, inputs) : [];
  const empty = shown.length === 1 && shown[0].type === "text" && shown[0].value === "";

  return (
    <div className="component-form">
      <PlainField value={textOf(props.label)} placeholder={__("Label")} onChangeText={(label) => onChange({ label })} testID="ResultForm.Input.Label" />
      <div className="result-form-line-box">
        {empty ? <div className="result-form-placeholder">{__("Formula (e.g. price * quantity)")}</div> : null}
        <div
          key={version}
          ref={line}
          className="result-form-line"
          contentEditable
          suppressContentEditableWarning
          role="textbox"
          tabIndex={0}
          aria-label={__("Formula")}
          data-testid="ResultForm.Input.Formula"
          onFocus={() => (focused.current = true)}
          onBlur={onBlur}
          onInput={onInput}
          onKeyUp={findTarget}
          onMouseDown={onMouseDown}
        >
          {shown.map((token, index) =>
            token.type === "variable" ? (
              <span
                key={index}
                contentEditable={false}
                tabIndex={0}
                role="button"
                className="result-form-chip"
                data-token-index={index}
                data-variable={token.value}
                data-testid={`ResultForm.VariableChip.${token.value}`}
                aria-label={labelOf(token.value)}
                onClick={() => removeChip(index)}
                onKeyDown={chipKey(index)}
              >
                {labelOf(token.value)}
              </span>
            ) : (
              <Segments key={index} token={token} index={index} />
            ),
          )}
        </div>
      </div>
      {suggestions.length > 0 ? (
        <div className="result-form-suggestions" data-testid="ResultForm.Suggestions">
          {suggestions.map((input) => (
            <button key={input.name} type="button" className="result-form-suggestion" data-testid={`ResultForm.Suggestion.${input.name}`} onMouseDown={(event) => event.preventDefault()} onClick={() => choose(input)}>
              {input.label}
            </button>
          ))}
        </div>
      ) : null}
    </div>
  );
}
