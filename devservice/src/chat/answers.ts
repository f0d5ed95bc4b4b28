// Scripted assistant answers chosen by words of the author's request: a failure ("fail"), follow-up questions
// ("questions"), a plain explanation ("explain"), an edit ('replace "a" with "b"'), a new document made of the
// components asked for, or, for a request about existing text, a section added at its end.
export type ChatDelta = { content?: string; thought?: string; metadata?: Record<string, unknown> };

export type ChatAnswer = { status: 200; events: ChatDelta[] } | { status: number; error: string };

export interface ChatRequest {
  prompt: string;
  components: string[];
}

const SNIPPETS: Record<string, string> = {
  Timer: '<Timer id="timer-1" label="Timer" seconds={300} />',
  'Input.Counter': '<Input.Counter id="counter-1" name="servings" label="Servings" value={2} minimum={1} maximum={12} />',
  'Input.Text': '<Input.Text id="name" name="name" label="Your name" placeholder="Jane Doe" required />',
  'Input.Select': '<Input.Select id="topic" name="topic" label="Topic" options={["Question", "Feedback", "Other"]} />',
  'Input.Number': '<Input.Number id="amount" name="amount" label="Amount" value={100} />',
  Submit: '<Submit id="submit" label="Send" />',
  Result: '<Result id="total" label="Total" formula="amount * 1.2" prefix="$" />',
  'Question.Select': '<Question.Select id="q1" prompt="What is 2 + 2?" options={["3", "4", "5"]} answer={["4"]} />',
  'Question.Open': '<Question.Open id="q2" prompt="Explain your answer." answer="Because two pairs make four." />',
  Callout: '<Callout id="tip" label="Tip" type="info">\nTake it one step at a time.\n</Callout>',
  Map: '<Map id="map" label="Meeting point" latitude={38.7223} longitude={-9.1393} zoom={13} />',
};

/** What the author wrote last: after the transcript of earlier messages, without the text it is about. */
export function authorPart(prompt: string): string {
  const withoutText = prompt.replace(/<existing_content>[\s\S]*<\/existing_content>/, '');
  const last = withoutText.lastIndexOf('user: ');
  return (last < 0 ? withoutText : withoutText.slice(last + 'user: '.length)).trim();
}

function title(prompt: string): string {
  const words = authorPart(prompt).split(/\s+/).slice(0, 6);
  const text = words.join(' ').replace(/[^\p{L}\p{N} -]/gu, '');
  return text === '' ? 'New document' : text.charAt(0).toUpperCase() + text.slice(1);
}

function chunk(text: string, parts: number): string[] {
  const size = Math.max(1, Math.ceil(text.length / parts));
  const pieces: string[] = [];
  for (let at = 0; at < text.length; at += size) pieces.push(text.slice(at, at + size));
  return pieces;
}

const EXPLANATION =
  'A page works best when each section answers one question. Start with what the reader needs first, ' +
  'keep paragraphs short, and end with the next step they can take.';

const QUESTIONS = [
  { text: 'Who is this for?', options: ['Beginners', 'Experts'] },
  { text: 'How long should it be?', options: ['Short', 'Long'] },
  { text: 'Anything else to include?', placeholder: 'A detail to add' },
];

export function scriptedAnswer(request: ChatRequest): ChatAnswer {
  const ask = authorPart(request.prompt);
  if (/\bfail\b/i.test(ask)) return { status: 500, error: 'The model is unavailable' };
  return { status: 200, events: scriptedEvents(request, ask) };
}

function scriptedEvents(request: ChatRequest, ask: string): ChatDelta[] {
  const name = title(request.prompt);
  const thought = [{ thought: 'Reading the request. ' }, { thought: 'Planning the structure.' }];
  if (/\bquestions\b/i.test(ask)) {
    return [...thought, { content: 'A few questions first.' }, { metadata: { status: 'questions', isPartial: false, questions: QUESTIONS } }];
  }
  if (/\bexplain\b/i.test(ask)) return [...thought, ...chunk(EXPLANATION, 12).map((content) => ({ content }))];
  const replace = /replace "([^"]+)" with "([^"]*)"/i.exec(ask);
  if (replace) {
    return [
      ...thought,
      { content: `I replaced "${replace[1]}".` },
      { metadata: { status: 'complete', isPartial: false, summary: `Replaced "${replace[1]}"`, deltas: [{ operation: 'REPLACE', target: replace[1], content: replace[2] }] } },
    ];
  }
  if (request.prompt.includes('<existing_content>')) {
    const addition = '## Next steps\n\n- [ ] Review the changes\n- [ ] Share the doc';
    const answer = 'I added a short "Next steps" section at the end.';
    return [
      ...thought,
      ...chunk(answer, 3).map((content) => ({ content })),
      { metadata: { status: 'complete', isPartial: false, summary: 'Added a next steps section', deltas: [{ operation: 'APPEND', content: addition }] } },
    ];
  }
  const blocks = request.components.map((component) => SNIPPETS[component]).filter((snippet) => snippet !== undefined);
  const mdxContent = [`# ${name}`, 'A starting point made for you. Change anything you like.', ...blocks].join('\n\n');
  const answer = `Here is a first draft of "${name}".`;
  return [
    ...thought,
    ...chunk(answer, 3).map((content) => ({ content })),
    { metadata: { status: 'complete', docName: name, isPartial: false, summary: `Created "${name}"`, mdxContent } },
  ];
}
