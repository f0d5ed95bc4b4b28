import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { pageRouter } from "../../tests/support/pageRouter";
import { useRouter } from "@/routing/useRouter";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { AlertRoot } from "@/feedback/Alert";
import { useBeforeRemove } from "./useBeforeRemove";

const onRemove = vi.fn();
let router: ReturnType<typeof useRouter>;

function Editor() {
  const [dirty, setDirty] = useState(false);
  router = useRouter();
  useBeforeRemove({ shouldPreventLeaving: dirty, onRemove });
  return (
    <button type="button" onClick={() => setDirty(!dirty)}>
      {dirty ? "edited" : "clean"}
    </button>
  );
}

function renderEditor() {
  render(
    <NextTamaguiProvider>
      <Editor />
      <AlertRoot />
    </NextTamaguiProvider>,
  );
}

const unload = () => {
  const event = new Event("beforeunload", { cancelable: true });
  window.dispatchEvent(event);
  return event.defaultPrevented;
};

beforeEach(() => {
  onRemove.mockClear();
  window.history.replaceState(null, "", "/doc/desktop-route/update/?docId=a");
});

describe("useBeforeRemove", () => {
  it("leaves freely while nothing is edited", async () => {
    renderEditor();
    await router.push("library");
    expect(pageRouter.push).toHaveBeenCalledWith("/library");
    expect(unload()).toBe(false);
  });

  it("asks before leaving edited changes; No stays, Yes discards and leaves", async () => {
    renderEditor();
    fireEvent.click(screen.getByText("clean"));

    const first = router.push("library");
    expect(await screen.findByText("Discard changes?")).toBeTruthy();
    fireEvent.click(screen.getByTestId("Alert.Button.Cancel"));
    await first;
    expect(pageRouter.push).not.toHaveBeenCalled();

    const second = router.push({ pathname: "doc/[docId]/update", params: { docId: "b" } });
    await screen.findByText("Discard changes?");
    fireEvent.click(screen.getByText("Yes"));
    await second;
    expect(onRemove).toHaveBeenCalledTimes(1);
    expect(pageRouter.push).toHaveBeenCalledWith("/doc/desktop-route/update?docId=b");
  });

  it("does not ask for the page it is on, and asks the web view before a full page load", async () => {
    renderEditor();
    fireEvent.click(screen.getByText("clean"));
    await router.replace({ pathname: "doc/[docId]/update", params: { docId: "a" } });
    expect(pageRouter.replace).toHaveBeenCalledWith("/doc/desktop-route/update?docId=a");
    expect(unload()).toBe(true);

    fireEvent.click(screen.getByText("edited"));
    await waitFor(() => expect(unload()).toBe(false));
  });
});
