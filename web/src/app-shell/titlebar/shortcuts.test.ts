// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import {
  APP_SHORTCUTS,
  isApplePlatform,
  matchesModifierShortcut,
  matchesSingleKeyShortcut,
  historyStep,
  modifierDigit,
  modifierHint,
} from "./shortcuts";

function press(key: string, init: Partial<KeyboardEventInit> & { target?: Element; prevented?: boolean } = {}) {
  const event = new KeyboardEvent("keydown", { key, cancelable: true, bubbles: true, ...init });
  if (init.prevented) event.preventDefault();
  (init.target ?? document.body).dispatchEvent(event);
  return event;
}

function element(html: string): Element {
  document.body.innerHTML = html;
  return document.getElementById("target")!;
}

describe("single-key shortcuts", () => {
  it.each([
    ["N on the page body", "n", {}, true],
    ["capital N from caps lock", "N", {}, true],
    ["Shift+N", "N", { shiftKey: true }, false],
    ["Ctrl+N", "n", { ctrlKey: true }, false],
    ["Command+N", "n", { metaKey: true }, false],
    ["Alt+N", "n", { altKey: true }, false],
    ["a held-down N", "n", { repeat: true }, false],
    ["N during composition", "n", { isComposing: true }, false],
    ["N already handled", "n", { prevented: true }, false],
    ["another key", "m", {}, false],
  ])("%s: %s", (_name, key, init, matches) => {
    expect(matchesSingleKeyShortcut(press(key, init), APP_SHORTCUTS.createDoc)).toBe(matches);
  });

  it.each([
    ["a text field", `<input id="target">`, false],
    ["a text area", `<textarea id="target"></textarea>`, false],
    ["a select", `<select id="target"></select>`, false],
    ["an editable element", `<div contenteditable="true"><span id="target">x</span></div>`, false],
    ["an element with an empty contenteditable", `<div id="target" contenteditable=""></div>`, false],
    ["a contenteditable=false island", `<div id="target" contenteditable="false"></div>`, true],
    ["a textbox", `<div role="textbox"><b id="target"></b></div>`, false],
    ["the rich editor", `<div data-lexical-editor="true"><p id="target"></p></div>`, false],
    ["a code editor", `<div class="cm-editor"><div id="target"></div></div>`, false],
    ["the document editor", `<div class="mdxeditor"><div id="target"></div></div>`, false],
    ["a button", `<button id="target">Go</button>`, true],
    ["a dialog", `<div role="dialog"><button id="target">Close</button></div>`, false],
    ["a menu", `<div role="menu"><div id="target" role="menuitem">Poll</div></div>`, false],
    ["the page behind an open modal dialog", `<div aria-modal="true" role="dialog"></div><button id="target">Go</button>`, false],
  ])("inside %s: %s", (_name, html, matches) => {
    expect(matchesSingleKeyShortcut(press("b", { target: element(html) }), APP_SHORTCUTS.toggleSidebar)).toBe(matches);
  });
});

describe("modifier shortcuts", () => {
  it.each([
    ["Ctrl+K", "k", { ctrlKey: true }, true],
    ["Command+K", "K", { metaKey: true }, true],
    ["Ctrl+K inside a text field", "k", { ctrlKey: true, target: "input" }, true],
    ["K alone", "k", {}, false],
    ["Ctrl+Shift+K", "K", { ctrlKey: true, shiftKey: true }, false],
    ["Ctrl+Alt+K", "k", { ctrlKey: true, altKey: true }, false],
    ["a repeated Ctrl+K", "k", { ctrlKey: true, repeat: true }, false],
    ["a handled Ctrl+K", "k", { ctrlKey: true, prevented: true }, false],
  ])("%s: %s", (_name, key, { target, ...init }: Partial<KeyboardEventInit> & { target?: string; prevented?: boolean }, matches) => {
    const on = target ? element(`<${target} id="target">`) : undefined;
    expect(matchesModifierShortcut(press(key, { ...init, target: on }), APP_SHORTCUTS.searchDocs)).toBe(matches);
  });

  it.each([
    ["3", { metaKey: true }, 3],
    ["9", { ctrlKey: true }, 9],
    ["0", { ctrlKey: true }, null],
    ["3", {}, null],
    ["3", { ctrlKey: true, shiftKey: true }, null],
    ["3", { ctrlKey: true, altKey: true }, null],
    ["3", { ctrlKey: true, repeat: true }, null],
  ])("the digit of %s with %j is %s", (key, init, digit) => {
    expect(modifierDigit(press(key, init))).toBe(digit);
  });

  it.each([
    ["ArrowLeft", { altKey: true }, -1],
    ["ArrowRight", { altKey: true }, 1],
    ["ArrowLeft", {}, null],
    ["ArrowLeft", { altKey: true, shiftKey: true }, null],
    ["ArrowLeft", { altKey: true, ctrlKey: true }, null],
    ["ArrowLeft", { altKey: true, prevented: true }, null],
    ["ArrowUp", { altKey: true }, null],
  ])("%s with %j steps %s through the history", (key, init, step) => {
    expect(historyStep(press(key, init))).toBe(step);
  });
});

describe("key hints", () => {
  it.each([
    [{ platform: "MacIntel", userAgent: "" }, true],
    [{ platform: "", userAgent: "Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)" }, true],
    [{ platform: "Linux x86_64", userAgent: "Mozilla/5.0 (X11; Linux x86_64)" }, false],
  ])("%j is an Apple platform: %s", (facts, apple) => {
    expect(isApplePlatform(facts as Navigator)).toBe(apple);
  });

  it("shows the Command sign on Apple platforms and Ctrl elsewhere", () => {
    expect(modifierHint("K", true)).toBe("⌘K");
    expect(modifierHint("K", false)).toBe("Ctrl K");
    expect(modifierHint("3", false)).toBe("Ctrl 3");
  });
});
