// Scripted assistant answers: a new document made of the components asked for, or an edit of the given text.
export type ChatDelta = { content?: string; thought?: string; metadata?: Record<string, unknown> };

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

function title(prompt: string): string {
  const words = prompt.replace(/<existing_content>[\s\S]*<\/existing_content>/, '').replace(/^user:\s*/m, '').trim().split(/\s+/).slice(0, 6);
  const text = words.join(' ').replace(/[^\p{L}\p{N} -]/gu, '');
  return text === '' ? 'New document' : text.charAt(0).toUpperCase() + text.slice(1);
}

function chunk(text: string, parts: number): string[] {
  const size = Math.max(1, Math.ceil(text.length / parts));
  const pieces: string[] = [];
  for (let at = 0; at < text.length; at += size) pieces.push(text.slice(at, at + size));
  return pieces;
}

export function scriptedAnswer(request: ChatRequest): ChatDelta[] {
  const name = title(request.prompt);
  const thought = [{ thought: 'Reading the request. ' }, { thought: 'Planning the structure.' }];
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
