import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { audioSession, type AudioPlayback } from "@/blocks/markdown/audioPlayback";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { recordingPersistence, renderDocument } from "../../../tests/support/documentView";
import { classifyEmbed, mapEmbedAddress } from "./embedAddress";
import { playSpeech } from "./playSpeech";
import { FRAME_SANDBOX } from "./SandboxedFrame";
import { Speech } from "./Speech";
import { formatTimer, timerSeconds } from "./timerTime";
import { WebView } from "./WebView";

const text = (testId: string) => screen.getByTestId(testId).textContent;
const disabled = (testId: string) => (screen.getByTestId(testId) as HTMLButtonElement).disabled || screen.getByTestId(testId).getAttribute("aria-disabled") === "true";

afterEach(() => vi.useRealTimers());

describe("timer", () => {
  it.each([
    [0, "00:00"],
    [59, "00:59"],
    [90, "01:30"],
    [3599, "59:59"],
    [3600, "01:00:00"],
    [3661, "01:01:01"],
    [90061, "25:01:01"],
  ])("%i seconds read %s", (seconds, shown) => {
    expect(formatTimer(seconds)).toBe(shown);
  });

  it.each([
    ["90", 90],
    [45.7, 45],
    ["12s", 12],
    [undefined, 60],
    ["x", 60],
    [-5, 60],
  ])("seconds=%j lasts %i seconds", (seconds, total) => {
    expect(timerSeconds(seconds)).toBe(total);
  });

  it("counts down, pauses, resets to the full time and keeps the reset off at full time", async () => {
    vi.useFakeTimers();
    renderDocument('<Timer id="boil" label="Boil" seconds="12" />');
    expect(text("Timer.Time")).toBe("00:12");
    expect(disabled("Timer.Reset")).toBe(true);
    fireEvent.click(screen.getByTestId("Timer.Start"));
    await act(async () => vi.advanceTimersByTimeAsync(2000));
    expect(text("Timer.Time")).toBe("00:10");
    fireEvent.click(screen.getByTestId("Timer.Pause"));
    await act(async () => vi.advanceTimersByTimeAsync(5000));
    expect(text("Timer.Time")).toBe("00:10");
    fireEvent.click(screen.getByTestId("Timer.Reset"));
    expect(text("Timer.Time")).toBe("00:12");
    expect(disabled("Timer.Reset")).toBe(true);
  });

  it("stops at zero and answers its field, which the reader's progress keeps", async () => {
    vi.useFakeTimers();
    const { persistence, saved } = recordingPersistence();
    renderDocument('<Timer id="rest" seconds={2} />', { doc: { id: "doc1" } }, persistence);
    fireEvent.click(screen.getByTestId("Timer.Start"));
    await act(async () => vi.advanceTimersByTimeAsync(2000));
    expect(text("Timer.Time")).toBe("00:00");
    await act(async () => vi.advanceTimersByTimeAsync(20000));
    expect(disabled("Timer.Start")).toBe(true);
    expect(saved.at(-1)).toEqual(expect.objectContaining({ drafts: { rest: true } }));
  });

  it.each([
    ['<Timer id="a" seconds={5} disabled />', false],
    ['<Timer id="b" seconds={5} />', true],
  ])("%j (preview %s) cannot be started", (source, preview) => {
    renderDocument(source, { preview });
    expect([disabled("Timer.Start"), disabled("Timer.Reset"), text("Timer.Time")]).toEqual([true, true, "00:05"]);
  });
});

describe("embed addresses", () => {
  const youtube = "https://www.youtube.com/embed/dQw4w9WgXcQ?rel=0&iv_load_policy=3&playsinline=1&controls=1";
  const vimeo = "https://player.vimeo.com/video/76979871?badge=0&autopause=0&byline=0&portrait=0&title=0&dnt=1";
  it.each([
    ["https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10", { kind: "youtube", src: youtube }],
    ["https://youtu.be/dQw4w9WgXcQ", { kind: "youtube", src: youtube }],
    ["https://m.youtube.com/v/dQw4w9WgXcQ", { kind: "youtube", src: youtube }],
    ["https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ", { kind: "youtube", src: youtube }],
    ["https://www.youtube.com/watch?v=short", { kind: "other", src: "https://www.youtube.com/watch?v=short" }],
    ["https://vimeo.com/76979871", { kind: "vimeo", src: vimeo }],
    ["https://player.vimeo.com/video/76979871", { kind: "vimeo", src: vimeo }],
    ["https://vimeo.com/channels/staff", { kind: "other", src: "https://vimeo.com/channels/staff" }],
    ["https://example.com/widget", { kind: "other", src: "https://example.com/widget" }],
    ["//example.com/widget", { kind: "other", src: "https://example.com/widget" }],
    ["javascript:alert(1)", null],
    [" JavaScript:alert(1)", null],
    ["data:text/html,<script>alert(1)</script>", null],
    ["app://localhost/index.html", null],
    ["file:///etc/passwd", null],
    ["/relative/page", null],
    [42, null],
  ])("%j frames %j", (address, target) => {
    expect(classifyEmbed(address)).toEqual(target);
  });

  it.each([
    [38.7139, -9.1394, undefined, "https://www.google.com/maps?q=38.7139%2C-9.1394&z=14&output=embed"],
    ["51.5", "-0.12", 9, "https://www.google.com/maps?q=51.5%2C-0.12&z=9&output=embed"],
    [undefined, 1, 3, null],
    ["north", 1, 3, null],
  ])("a map of %j, %j at zoom %j shows %j", (latitude, longitude, zoom, address) => {
    expect(mapEmbedAddress(latitude, longitude, zoom)).toBe(address);
  });
});

describe("frames", () => {
  // Whether a framed address can be reached is asked with a request of its own; here every address can be.
  beforeEach(() => vi.stubGlobal("fetch", vi.fn(() => Promise.resolve(new Response(null)))));
  afterEach(() => vi.unstubAllGlobals());

  it("frames a video in its player, sandboxed, titled by its kind", () => {
    renderDocument('<Embed url="https://youtu.be/dQw4w9WgXcQ" />\n\n<Embed label="Widget" url="https://example.com/widget" />');
    const [video, widget] = screen.getAllByTestId("Embed.Frame") as HTMLIFrameElement[];
    expect([video.title, video.getAttribute("sandbox"), video.getAttribute("allow")]).toEqual([
      "youtube-embed",
      FRAME_SANDBOX,
      "accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture",
    ]);
    expect([widget.title, widget.src, widget.getAttribute("allow")]).toEqual(["Widget", "https://example.com/widget", "autoplay; fullscreen; picture-in-picture"]);
    expect(FRAME_SANDBOX.split(" ")).not.toEqual(expect.arrayContaining(["allow-top-navigation"]));
    expect(FRAME_SANDBOX).not.toMatch(/allow-(top-navigation|popups|forms|modals)/);
    expect(text("Embed.Label")).toBe("Widget");
  });

  it.each([
    ['<Embed label="Trap" url="javascript:alert(1)" />', {}, "Trap"],
    ['<Embed url="https://youtu.be/dQw4w9WgXcQ" />', { preview: true }, "Embedded content"],
    ['<Map label="Harbour" latitude={38.7} longitude={-9.1} />', { preview: true }, "Harbour"],
  ])("%j shows a placeholder and no frame", (source, props, label) => {
    renderDocument(source, props);
    expect(document.querySelector("iframe")).toBeNull();
    expect(document.querySelector('[data-testid$=".Placeholder"]')?.textContent).toBe(label);
  });

  it("shows a map lazily, with its referrer rule", () => {
    renderDocument('<Map label="Harbour" latitude={38.7} longitude={-9.1} zoom={12} />');
    const frame = screen.getByTestId("Map.Frame") as HTMLIFrameElement;
    expect([frame.src, frame.title, frame.getAttribute("loading"), frame.getAttribute("referrerpolicy"), frame.getAttribute("sandbox")]).toEqual([
      "https://www.google.com/maps?q=38.7%2C-9.1&z=12&output=embed",
      "Harbour",
      "lazy",
      "no-referrer-when-downgrade",
      FRAME_SANDBOX,
    ]);
  });

  it.each([
    ['<Map label="Harbour" latitude={38.7} longitude={-9.1} />', "Map.Unavailable", "The map could not be loaded. Check your connection."],
    ['<Embed url="https://youtu.be/dQw4w9WgXcQ" />', "Embed.Unavailable", "The video could not be loaded. Check your connection."],
    ['<Embed url="https://example.com/widget" />', "Embed.Unavailable", "This content could not be loaded. Check your connection."],
    ["![Harbour at dawn](https://example.com/dawn.mp4)", "MarkdownVideo.Unavailable", "The video could not be loaded. Check your connection."],
  ])("says so in place of %s when it cannot load", async (source, testId, message) => {
    vi.stubGlobal("fetch", vi.fn(() => Promise.reject(new TypeError("Load failed"))));
    renderDocument(source);
    if (source.startsWith("![")) fireEvent.error(await screen.findByLabelText("Harbour at dawn"));
    expect((await screen.findByTestId(testId)).textContent).toBe(message);
    expect(screen.queryByTestId("Embed.Frame") ?? screen.queryByTestId("Map.Frame")).toBeNull();
  });

  it("hands on only the framed page's own messages", () => {
    const received: unknown[] = [];
    render(<WebView source={{ uri: "https://pages.example.com/app" }} onMessage={(event) => received.push(event.nativeEvent.data)} />);
    const frame = screen.getByTestId("WebView") as HTMLIFrameElement;
    expect(frame.title).toBe("WebView");
    const post = (data: string, origin: string, source: Window | null) => window.dispatchEvent(new MessageEvent("message", { data, origin, source }));
    post("from the page", "https://pages.example.com", frame.contentWindow);
    post("another origin", "https://evil.example.com", frame.contentWindow);
    post("another window", "https://pages.example.com", window);
    post("no window", "https://pages.example.com", null);
    expect(received).toEqual(["from the page"]);
  });

  it("frames no address the guard refuses", () => {
    render(<WebView source={{ uri: "javascript:alert(1)" }} />);
    expect(document.querySelector("iframe")).toBeNull();
  });
});

describe("speech", () => {
  /** Players that record what they are told and play until paused or until the test ends the last one. */
  function recordingPlayback() {
    const calls: string[] = [];
    let endLast = () => {};
    const create = (url: string): AudioPlayback => {
      calls.push(`open ${url}`);
      const listeners = new Set<() => void>();
      let playing = false;
      const set = (value: boolean) => {
        playing = value;
        for (const listener of listeners) listener();
      };
      endLast = () => set(false);
      return {
        status: () => ({ playing, currentTime: 0, duration: 1 }),
        play: () => (calls.push("play"), (playing = true)),
        pause: () => (calls.push("pause"), set(false)),
        seekTo: (seconds) => calls.push(`seek ${seconds}`),
        setRate: (rate, correct, quality) => calls.push(`rate ${rate} ${correct} ${quality}`),
        release: () => (calls.push("release"), listeners.clear()),
        subscribe: (listener) => (listeners.add(listener), () => listeners.delete(listener)),
      };
    };
    return { calls, create, end: () => act(() => endLast()) };
  }

  it.each([
    [{}, ["open https://speech.example/speech?voice=a&text=Ol%C3%A1+mundo&language=pt-PT", "seek 0", "play"]],
    [{ rate: 0.6, correctPitch: true }, ["open https://speech.example/speech?voice=a&text=Ol%C3%A1+mundo&language=pt-PT", "rate 0.6 true high", "seek 0", "play"]],
    [{ shouldPlay: false }, ["open https://speech.example/speech?voice=a&text=Ol%C3%A1+mundo&language=pt-PT", "seek 0"]],
  ])("plays the endpoint's speech with %j", (params, expected) => {
    const { calls, create } = recordingPlayback();
    playSpeech({ text: "Olá mundo", language: "pt-PT", endpoint: "https://speech.example/speech?voice=a", params, createPlayback: create });
    expect(calls).toEqual(expected);
  });

  it("speaks the whole text, a word without its punctuation, and stops the voice before speaking again", () => {
    const { calls, create } = recordingPlayback();
    // The session as a page starts it, whatever speech an earlier test played.
    audioSession.setMode({ playsInSilentMode: false, allowsRecording: false });
    render(
      <NextTamaguiProvider>
        <Speech text="Buon appetito!" language="it-IT" createPlayback={create} />
      </NextTamaguiProvider>,
    );
    fireEvent.click(screen.getByTestId("Speech.Word:1"));
    fireEvent.click(screen.getByTestId("Speech.Word:0"));
    fireEvent.click(screen.getByTestId("Speech.Play"));
    const opened = calls.filter((call) => call.startsWith("open")).map((call) => new URL(call.slice(5)).searchParams.get("text"));
    expect(opened).toEqual(["appetito", "Buon", "Buon appetito!"]);
    expect(audioSession.mode()).toEqual({ playsInSilentMode: true, allowsRecording: false });
    expect(calls.slice(3, 6)).toEqual(["pause", "release", "open " + calls[5].slice(5)]);
    expect(text("Speech")).toBe("Buonappetito!");
  });

  it("speaks a word from the keyboard: each word is a Tab stop and Enter or Space says it", () => {
    const { calls, create } = recordingPlayback();
    render(
      <NextTamaguiProvider>
        <Speech text="Buon appetito!" language="it-IT" createPlayback={create} />
      </NextTamaguiProvider>,
    );
    const word = (index: number) => screen.getByTestId(`Speech.Word:${index}`);
    expect([word(0).tabIndex, word(1).tabIndex]).toEqual([0, 0]);
    fireEvent.keyDown(word(1), { key: "Enter" });
    fireEvent.keyDown(word(0), { key: " " });
    fireEvent.keyDown(word(0), { key: "a" });
    const opened = calls.filter((call) => call.startsWith("open")).map((call) => new URL(call.slice(5)).searchParams.get("text"));
    expect(opened).toEqual(["appetito", "Buon"]);
  });

  it("pulses the button's icon while its speech plays, until the speech ends", () => {
    const { create, end } = recordingPlayback();
    render(
      <NextTamaguiProvider>
        <Speech text="Bom dia" hidden createPlayback={create} />
      </NextTamaguiProvider>,
    );
    const pulsing = () => ["Speech.Play", "Speech.Slow"].filter((id) => screen.getByTestId(id).querySelector(".pulse-loop") !== null);
    expect(pulsing()).toEqual([]);
    fireEvent.click(screen.getByTestId("Speech.Slow"));
    expect(pulsing()).toEqual(["Speech.Slow"]);
    end();
    expect(pulsing()).toEqual([]);
  });

  it("offers a slow reading instead of the words of a hidden text", () => {
    const { calls, create } = recordingPlayback();
    render(
      <NextTamaguiProvider>
        <Speech text="Bom dia" hidden createPlayback={create} />
      </NextTamaguiProvider>,
    );
    expect(screen.queryByTestId("Speech.Word:0")).toBeNull();
    fireEvent.click(screen.getByTestId("Speech.Slow"));
    expect(calls).toContain("rate 0.6 true high");
  });
});
