// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../tests/support/fakeBridge";
import { dragRegion, installDragRegions } from "./dragRegion";

let uninstall = () => {};
afterEach(() => {
  uninstall();
  document.body.innerHTML = "";
});

describe("window drag regions", () => {
  it("move the window from a deep region but not from a marked-out control inside it", async () => {
    const bridge = installFakeBridge({
      "plugin:window|start_dragging": { value: null },
      "plugin:window|internal_toggle_maximize": { value: null },
    });
    document.body.innerHTML = `
      <header ${Object.keys(dragRegion("deep"))[0]}="deep"><span id="title">Title</span>
        <div data-velkora-drag-region="false"><button id="back">Back</button></div>
      </header>
      <main id="content">Content</main>`;
    uninstall = installDragRegions();
    const press = (id: string, init: MouseEventInit = {}) =>
      document.getElementById(id)!.dispatchEvent(new MouseEvent("mousedown", { bubbles: true, button: 0, detail: 1, ...init }));

    press("title");
    press("back");
    press("content");
    press("title", { button: 2 });
    press("title", { detail: 2 });
    await vi.waitFor(() =>
      expect(bridge.calls.map((call) => call.cmd)).toEqual([
        "plugin:window|start_dragging",
        "plugin:window|internal_toggle_maximize",
      ]),
    );
  });
});
