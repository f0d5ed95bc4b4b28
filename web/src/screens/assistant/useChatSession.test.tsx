// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ChatStreams } from "./chatStream";
import { useChatSession } from "./useChatSession";

describe("the assistant's request", () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ["stopped while the save before it runs never streams", true, 0],
    ["not stopped streams once the save is done", false, 1],
  ])("%s", async (_name, stopDuringSave, streams) => {
    const start = vi.spyOn(ChatStreams.prototype, "start").mockImplementation(() => undefined);
    let saved: () => void = () => undefined;
    const generation: boolean[] = [];
    const { result } = renderHook(() =>
      useChatSession({
        docId: "d1",
        projectId: null,
        currentContentRef: { current: "Text" },
        onAssistantPromptStart: () => new Promise<void>((resolve) => (saved = resolve)),
        onGenerationStateChange: (flag) => generation.push(flag),
        onSpend: () => undefined,
      }),
    );
    let sent: Promise<boolean> = Promise.resolve(false);
    act(() => {
      sent = result.current.send({ prompt: "Make it shorter", components: [], attachments: [], editingId: null });
    });
    if (stopDuringSave) act(() => result.current.stop());
    await act(async () => {
      saved();
      await sent;
    });
    expect(start).toHaveBeenCalledTimes(streams);
    expect(result.current.generating).toBe(!stopDuringSave);
    expect(generation.at(-1)).toBe(!stopDuringSave);
  });
});
