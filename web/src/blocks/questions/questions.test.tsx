import { ApolloClient, ApolloProvider, gql, useQuery } from "@apollo/client";
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createScriptedClient, type Script } from "@/data/testing/scriptedClient";
import { useInputRegistration } from "@/documents/form/fieldRegistration";
import type { MdxDocumentRecord } from "@/documents/runtime/contexts";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { Toast } from "@/feedback/Toast";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

const QuizDoc = gql`
  query QuizDoc {
    node(id: "d1") {
      ... on Doc {
        id
        viewerInteractions {
          nodes {
            id
            docId
            componentId
            content
            userId
            private
            created
          }
        }
      }
    }
  }
`;

type Stored = { id: string; componentId: string; content: unknown };

const interaction = ({ id, componentId, content }: Stored) => ({
  __typename: "Interaction",
  id,
  docId: "d1",
  componentId,
  content,
  userId: "u1",
  private: true,
  created: new Date().toISOString(),
});

/** A stand-in service for one reader: it stores created answers and forgets deleted ones, recording each call. */
function quizService(initial: Stored[] = []) {
  const stored = [...initial];
  const sent: Array<[string, unknown]> = [];
  let next = 1;
  const script: Script = {
    QuizDoc: () => ({ node: { __typename: "Doc", id: "d1", viewerInteractions: { __typename: "InteractionConnection", nodes: stored.map(interaction) } } }),
    CreateInteraction: ({ input }) => {
      const [record] = input as Array<{ componentId: string; content: unknown }>;
      sent.push(["create", input]);
      const created = { id: `i${next++}`, componentId: record.componentId, content: record.content };
      stored.unshift(created);
      return { createInteraction: [interaction(created)] };
    },
    DeleteInteraction: ({ input }) => {
      const [{ id }] = input as Array<{ id: string }>;
      sent.push(["delete", input]);
      const index = stored.findIndex((item) => item.id === id);
      const [removed] = stored.splice(index, 1);
      return { deleteInteraction: [interaction(removed)] };
    },
  };
  return { ...createScriptedClient(script), sent, stored };
}

function CachedDocument({ text, components }: { text: string; components?: Record<string, unknown> }) {
  const { data } = useQuery<{ node: MdxDocumentRecord }>(QuizDoc, { fetchPolicy: "cache-and-network" });
  return data ? (
    <MdxDocument doc={data.node} components={components as never}>
      {text}
    </MdxDocument>
  ) : null;
}

function renderDocument(client: ApolloClient<unknown>, text: string, components?: Record<string, unknown>) {
  const wrap = (ui: ReactNode) => (
    <ApolloProvider client={client as ApolloClient<never>}>
      <NextTamaguiProvider>
        {ui}
        <Toast />
      </NextTamaguiProvider>
    </ApolloProvider>
  );
  return render(wrap(<CachedDocument text={text} components={components} />));
}

const isDisabled = (element: HTMLElement) => element.getAttribute("aria-disabled") === "true";
const contentOf = (sent: Array<[string, unknown]>, at: number) => (sent[at][1] as Array<{ content: unknown }>)[0].content;

describe("a question", () => {
  it.each([
    ["by the right option's text", `answer="1/3"`, 1, "CORRECT"],
    ["by the right option's position", `answer={1}`, 1, "CORRECT"],
    ["with another option", `answer={1}`, 2, "WRONG"],
  ])("answered %s is stored with its verdict, shown again, and deleted by Try again", async (_case, answer, pressed, status) => {
    const service = quizService();
    renderDocument(service.client, `<Question.Select id="q" prompt="Which is a third?" options={["2/4", "1/3", "3/5"]} ${answer} />`);
    const option = await screen.findByTestId(`Question.Option.${pressed}`);
    expect(screen.queryByTestId("Question.Answer")).toBeNull();
    fireEvent.click(option);
    fireEvent.click(await screen.findByTestId("Question.Answer"));

    await waitFor(() => expect(service.sent).toHaveLength(1));
    expect(service.sent[0]).toEqual(["create", [{ docId: "d1", componentId: "q", content: { status, answer: pressed } }]]);
    const row = await screen.findByTestId("AnswerInteraction.i1");
    expect(row.textContent).toContain(status === "CORRECT" ? "Correct" : "Wrong");
    expect(row.textContent).toContain(`Your answer: ${pressed}`);
    expect(screen.queryByTestId("Question.Answer")).toBeNull();
    expect(isDisabled(screen.getByTestId("Question.Option.0"))).toBe(true);

    fireEvent.click(screen.getByTestId("Question.TryAgain"));
    await waitFor(() => expect(service.sent).toHaveLength(2));
    expect(service.sent[1]).toEqual(["delete", [{ id: "i1" }]]);
    await waitFor(() => expect(screen.queryByTestId("AnswerInteraction.i1")).toBeNull());
    expect(await screen.findByText("Interaction deleted")).toBeTruthy();
    expect(isDisabled(screen.getByTestId("Question.Option.0"))).toBe(false);
    expect(service.stored).toEqual([]);
  });

  it("chooses several options in any order and is right only with the whole set", async () => {
    const service = quizService();
    renderDocument(service.client, `<Question.Select id="many" prompt="Pick the halves" multiple options={["2/4", "1/3", "3/6"]} answer={["3/6", "2/4"]} />`);
    fireEvent.click(await screen.findByTestId("Question.Option.2"));
    fireEvent.click(screen.getByTestId("Question.Option.1"));
    fireEvent.click(screen.getByTestId("Question.Option.0"));
    fireEvent.click(screen.getByTestId("Question.Option.1"));
    fireEvent.click(screen.getByTestId("Question.Answer"));
    await waitFor(() => expect(service.sent).toHaveLength(1));
    expect(contentOf(service.sent, 0)).toEqual({ status: "CORRECT", answer: [2, 0] });
  });

  it("starts from the reader's stored answer, locked until Try again", async () => {
    const service = quizService([{ id: "s1", componentId: "open", content: { status: "CORRECT", answer: "Élan!" } }]);
    renderDocument(service.client, `<Question.Open id="open" prompt="Say it" answer="elan" />`);
    const field = (await screen.findByTestId("Question.Open.Input")) as HTMLTextAreaElement;
    await waitFor(() => expect(field.value).toBe("Élan!"));
    expect(field.disabled).toBe(true);
    expect(screen.getByTestId("AnswerInteraction.s1").textContent).toContain("Correct");
  });

  it("checks an open answer on every change, whatever its accents, capitals and punctuation", async () => {
    const service = quizService();
    renderDocument(service.client, `<Question.Open id="open" prompt="Say it" answer="elan" />`);
    fireEvent.change(await screen.findByTestId("Question.Open.Input"), { target: { value: "Élan!" } });
    fireEvent.click(await screen.findByTestId("Question.Answer"));
    await waitFor(() => expect(service.sent).toHaveLength(1));
    expect(contentOf(service.sent, 0)).toEqual({ status: "CORRECT", answer: "Élan!" });
  });

  it("takes a spoken answer typed, marks the words said, and keeps a hidden speech button for the answer", async () => {
    const service = quizService();
    renderDocument(service.client, `<Question.Voice id="voice" prompt="Say it" language="fr-FR" answer="Bonjour tout le monde" />`);
    fireEvent.change(await screen.findByTestId("Question.Voice.Input"), { target: { value: "bonjour le" } });
    const marked = [...screen.getByTestId("Question.Voice.Words").children].map((word) => [word.textContent, getComputedStyle(word).fontWeight]);
    expect(marked).toEqual([["Bonjour", "600"], ["tout", "400"], ["le", "600"], ["monde", "400"]]);
    const speech = screen.getByTestId("Question.Voice.Speech");
    expect(getComputedStyle(speech).display).toBe("none");
    expect(within(speech).getByRole("button", { name: "Speak", hidden: true })).toBeTruthy();
  });

  it("gives blanks that expect whole numbers the numeric keyboard, and Enter moves on", async () => {
    const service = quizService();
    renderDocument(service.client, `<Question.Fill id="fill" text="___ + ___ = seven, in ___" answer={["3", "4", "words"]} />`);
    const blanks = await Promise.all([0, 1, 2].map((index) => screen.findByTestId(`Question.Fill.Blank.${index}`)));
    expect(blanks.map((blank) => blank.getAttribute("inputmode"))).toEqual(["numeric", "numeric", "text"]);
    expect(blanks.map((blank) => blank.getAttribute("aria-label"))).toEqual(["Blank 1", "Blank 2", "Blank 3"]);
    blanks[0].focus();
    fireEvent.keyDown(blanks[0], { key: "Enter" });
    expect(document.activeElement).toBe(blanks[1]);
    ["3", "4", "Words"].forEach((value, index) => fireEvent.change(blanks[index], { target: { value } }));
    fireEvent.click(screen.getByTestId("Question.Answer"));
    await waitFor(() => expect(service.sent).toHaveLength(1));
    expect(contentOf(service.sent, 0)).toEqual({ status: "CORRECT", answer: ["3", "4", "Words"] });
  });

  it("stores an unfinished matching without a verdict and never lists it as wrong", async () => {
    const service = quizService();
    renderDocument(service.client, `<Question.Match id="match" prompt="Pair them" left={["1/2", "1/4"]} right={["0.5", "0.25"]} />`);
    fireEvent.click(await screen.findByTestId("Question.Match.Left.0"));
    fireEvent.click(screen.getByTestId("Question.Match.Right.0"));
    expect(isDisabled(screen.getByTestId("Question.Match.Left.0"))).toBe(true);
    fireEvent.click(screen.getByTestId("Question.Answer"));
    await waitFor(() => expect(service.sent).toHaveLength(1));
    expect(contentOf(service.sent, 0)).toMatchObject({ status: null, answer: { doneSelecting: [[0], [0]] } });
    const row = await screen.findByTestId("AnswerInteraction.i1");
    expect(row.textContent).not.toMatch(/Wrong|Correct/);
  });

  it("builds a sentence from the words offered and takes a word back when pressed", async () => {
    const service = quizService();
    renderDocument(service.client, `<Question.Sort id="sort" prompt="Order it" items={["tea", "I", "like"]} answer="I like tea" />`);
    const source = await screen.findByTestId("Question.Sort.Source");
    const word = (text: string) => within(source).getByText(text);
    fireEvent.click(word("like"));
    fireEvent.click(word("I"));
    fireEvent.click(within(screen.getByTestId("Question.Sort.Sentence")).getByText("like"));
    fireEvent.click(word("like"));
    fireEvent.click(word("tea"));
    fireEvent.click(screen.getByTestId("Question.Answer"));
    await waitFor(() => expect(service.sent).toHaveLength(1));
    expect(contentOf(service.sent, 0)).toEqual({ status: "CORRECT", answer: ["I", "like", "tea"] });
  });
});

describe("a sentence word with a language tag", () => {
  afterEach(() => vi.unstubAllGlobals());

  /** The texts and languages the web view's audio is asked to play. */
  function recordSpeech() {
    const spoken: string[] = [];
    vi.stubGlobal("Audio", function Audio() {
      const audio = document.createElement("audio");
      audio.play = () => {
        const query = new URL(audio.src).searchParams;
        spoken.push(`${query.get("text")} ${query.get("language")}`);
        return Promise.resolve();
      };
      return audio;
    });
    return spoken;
  }

  it("is spoken in its language when the reader lets go of it, offered or placed; a plain word is not", async () => {
    const spoken = recordSpeech();
    renderDocument(quizService().client, `<Question.Sort id="greet" prompt="Greet" items={["(hola)[es]", "amigos"]} answer="(hola)[es] amigos" />`);
    const offered = (index: number) => within(screen.getByTestId("Question.Sort.Source")).getByTestId(`Question.Sort.Source.${index}`);
    fireEvent.mouseUp(await waitFor(() => offered(1)));
    expect(spoken).toEqual([]);
    fireEvent.mouseUp(offered(0));
    fireEvent.click(offered(0));
    fireEvent.mouseUp(screen.getByTestId("Question.Sort.Sentence.0"));
    expect(spoken).toEqual(["hola es", "hola es"]);
  });
});

describe("in a preview", () => {
  it("questions and polls show no stored answer and are inert", async () => {
    const { client, calls } = createScriptedClient({});
    const doc = { id: "d1", viewerInteractions: { nodes: [{ id: "s1", componentId: "q", content: { status: "CORRECT", answer: 1 } }, { id: "s2", componentId: "p", content: { index: 0 } }] } };
    render(
      <ApolloProvider client={client}>
        <NextTamaguiProvider>
          <MdxDocument doc={doc} preview>
            {`<Question.Select id="q" prompt="Which?" options={["a", "b"]} answer={1} />\n\n<Poll id="p" prompt="How?" options={["x", "y"]} />`}
          </MdxDocument>
        </NextTamaguiProvider>
      </ApolloProvider>,
    );
    expect(isDisabled(await screen.findByTestId("Question.Option.1"))).toBe(true);
    expect(isDisabled(screen.getByTestId("Poll.Option.0"))).toBe(true);
    expect(screen.queryByTestId("AnswerInteractionList")).toBeNull();
    expect(screen.queryByTestId("Question.TryAgain")).toBeNull();
    fireEvent.click(screen.getByTestId("Poll.Option.0"));
    expect(screen.queryByTestId("Poll.Total")).toBeNull();
    expect(calls).toEqual({});
  });
});

describe("a poll", () => {
  it("shows the reader's vote as the whole share, stores it, and clears it", async () => {
    const service = quizService();
    renderDocument(service.client, `<Poll id="level" prompt="How was it?" options={["Easy", "Just right", "Hard"]} />`);
    fireEvent.click(await screen.findByTestId("Poll.Option.1"));
    expect([0, 1, 2].map((index) => screen.getByTestId(`Poll.Share.${index}`).textContent)).toEqual(["0% (0)", "100% (1)", "0% (0)"]);
    expect(screen.getByTestId("Poll.Total").textContent).toBe("Total votes: 1");
    await waitFor(() => expect(service.sent).toHaveLength(1));
    expect(service.sent[0]).toEqual(["create", [{ docId: "d1", componentId: "level", content: { index: 1 } }]]);
    expect((await screen.findByTestId("AnswerInteraction.i1")).textContent).toContain("Voted for option 2");

    await waitFor(() => expect(isDisabled(screen.getByTestId("Poll.Clear"))).toBe(false));
    fireEvent.click(screen.getByTestId("Poll.Clear"));
    await waitFor(() => expect(service.sent[1]).toEqual(["delete", [{ id: "i1" }]]));
    expect(await screen.findByTestId("Poll.Option.0")).toBeTruthy();
  });
});

function TestField({ name, required }: { name: string; required?: boolean }) {
  const field = useInputRegistration({ name, required });
  return (
    <span>
      <input data-testid={`field:${name}`} value={typeof field.value === "string" ? field.value : ""} onChange={(event) => field.updateValue(event.target.value)} />
      {field.error ? <span data-testid={`error:${name}`}>{field.error}</span> : null}
    </span>
  );
}

const twoForms = `<Steps>
<Steps.Item label="On to A2">
<TestField name="a" required />
</Steps.Item>
<Steps.Item>
Second of A
</Steps.Item>
</Steps>

<Steps>
<Steps.Item>
<TestField name="b" required />
</Steps.Item>
<Steps.Item previous="Back to B1">
Second of B
</Steps.Item>
</Steps>`;

describe("steps", () => {
  const labels = () => screen.getAllByTestId("Steps.ProgressLabel").map((label) => label.textContent);

  it.each([
    ["the first block", 0, "a", "b"],
    ["the second block", 1, "b", "a"],
  ])("in %s validate only their own fields", async (_case, block, own, other) => {
    const service = quizService();
    renderDocument(service.client, twoForms, { TestField });
    const next = () => screen.getAllByTestId("Steps.Next")[block];
    await screen.findAllByTestId("Steps.Next");
    expect(next().textContent).toBe(block === 0 ? "On to A2" : "Next");

    fireEvent.click(next());
    expect(screen.getByTestId(`error:${own}`).textContent).toBe("This field is required");
    expect(screen.queryByTestId(`error:${other}`)).toBeNull();
    expect(labels()).toEqual(["1 of 2", "1 of 2"]);

    fireEvent.change(screen.getByTestId(`field:${own}`), { target: { value: "filled" } });
    fireEvent.click(next());
    // The other block's empty field does not hold this one back; the step index is shared by the document.
    await waitFor(() => expect(labels()).toEqual(["2 of 2", "2 of 2"]));
    expect(screen.queryByTestId(`error:${other}`)).toBeNull();
    expect(screen.getAllByTestId("Steps.Previous").map((button) => button.textContent)).toEqual(["Previous", "Back to B1"]);
    expect(screen.getAllByTestId("Steps.Progress").map((bar) => bar.getAttribute("aria-valuenow"))).toEqual(["100", "100"]);
  });

  it("with one step show no progress row and no buttons", async () => {
    const service = quizService();
    renderDocument(service.client, `<Steps>\n<Steps.Item>\nOnly step\n</Steps.Item>\n</Steps>`);
    expect((await screen.findByTestId("Steps")).textContent).toBe("Only step");
    expect(screen.queryByTestId("Steps.ProgressLabel")).toBeNull();
    expect(screen.queryByTestId("Steps.Next")).toBeNull();
    expect(screen.queryByTestId("Steps.Previous")).toBeNull();
  });

  it("go back with Previous and show only the active step", async () => {
    const service = quizService();
    renderDocument(service.client, `<Steps>\n<Steps.Item>\nFirst\n</Steps.Item>\n<Steps.Item>\nSecond\n</Steps.Item>\n<Steps.Item>\nThird\n</Steps.Item>\n</Steps>`);
    const shown = () => [0, 1, 2].filter((index) => getComputedStyle(screen.getByTestId(`Steps.Step.${index}`)).display !== "none");
    await screen.findByTestId("Steps.Next");
    expect(shown()).toEqual([0]);
    fireEvent.click(screen.getByTestId("Steps.Next"));
    fireEvent.click(await screen.findByTestId("Steps.Next"));
    await waitFor(() => expect(shown()).toEqual([2]));
    expect(screen.queryByTestId("Steps.Next")).toBeNull();
    await act(async () => fireEvent.click(screen.getByTestId("Steps.Previous")));
    expect(shown()).toEqual([1]);
  });
});
