import { createElement } from "react";
import { afterEach, vi } from "vitest";
import type { MdxDocumentProps } from "@/documents/runtime/MdxDocument";
import { resetPageRouter } from "./support/pageRouter";

// Tests of plain modules run without a DOM: they get neither Testing Library nor the jsdom stand-ins.
const dom = typeof window !== "undefined";

// jsdom has no media queries; the UI kit asks for them on import. Nothing matches, as in a narrow window.
if (dom && !window.matchMedia) {
  window.matchMedia = (query: string) =>
    ({
      matches: false,
      media: query,
      onchange: null,
      addListener: () => {},
      removeListener: () => {},
      addEventListener: () => {},
      removeEventListener: () => {},
      dispatchEvent: () => false,
    }) as MediaQueryList;
}

const testingLibrary = dom ? await import("@testing-library/react") : undefined;
// Waits for what the page shows as long as a busy two-core runner needs; a quiet one answers at once.
testingLibrary?.configure({ asyncUtilTimeout: 10_000 });

// jsdom lays nothing out, so sizes never change: an observer that never reports is faithful to it.
if (dom && !window.ResizeObserver) {
  window.ResizeObserver = class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
}

// Nor does it measure ranges; the rich text asks where its caret is to keep it in view.
if (dom && !Range.prototype.getBoundingClientRect) {
  Range.prototype.getBoundingClientRect = () => new DOMRect(0, 0, 0, 0);
  Range.prototype.getClientRects = () => [] as unknown as DOMRectList;
}

vi.mock("next/navigation", async (importOriginal) => ({
  ...(await importOriginal<typeof import("next/navigation")>()),
  ...(await import("./support/pageRouter")).pageNavigationMock,
}));

// A document view in a test draws with the program's renderers, as the routes that show documents give them.
// Blocks load on demand and the view waits for them; a test that loads the view gets them loaded with it, so that
// it reads a document at once, as a program does once it has shown its blocks.
vi.mock("@/documents/runtime/MdxDocument", async (importOriginal) => {
  const view = await importOriginal<typeof import("@/documents/runtime/MdxDocument")>();
  const { DocumentRenderers } = await import("@/app/DocumentRenderers");
  await (await import("./support/blockLoads")).loadEveryBlock();
  const MdxDocument = (props: MdxDocumentProps) => createElement(DocumentRenderers, null, createElement(view.MdxDocument, props));
  return { ...view, MdxDocument };
});

// Testing Library unmounts after each test only when the runner exposes globals; this runner does not.
// Test files share a window, so the page's storage and address go back to those of a page just opened.
afterEach(() => {
  testingLibrary?.cleanup();
  resetPageRouter();
  if (!dom) return;
  window.localStorage.clear();
  window.sessionStorage.clear();
  window.history.replaceState(null, "", "/");
});

