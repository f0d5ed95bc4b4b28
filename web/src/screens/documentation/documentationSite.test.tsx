import { ApolloProvider } from "@apollo/client";
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createScriptedClient } from "@/data/testing/scriptedClient";
import { generateStaticParams } from "@/app/documentation/[component]/page";
import { componentNameToSlug, getComponentDocumentationBySlug } from "@/documentation/componentDocumentation";
import { validateComponentExamples } from "@/documentation/componentExamples";
import { componentDefinitions } from "@/documents/model/componentDefinitions";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import { ComponentExample } from "./ComponentExample";
import { ComponentDocumentationOverviewScreen, ComponentDocumentationScreen } from "./DocumentationScreens";

// The upload field reaches for the service client; these pages never send anything.
const inKit = (node: ReactNode) =>
  render(
    <ApolloProvider client={createScriptedClient({}).client}>
      <NextTamaguiProvider>{node}</NextTamaguiProvider>
    </ApolloProvider>,
  );

// The kit's slider and the audio player watch their own visibility; jsdom has no observer.
class NoIntersectionObserver {
  observe() {}
  unobserve() {}
  disconnect() {}
}

beforeEach(() => {
  vi.stubGlobal("IntersectionObserver", NoIntersectionObserver);
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

// Names a document may hold beside the registry's: the time field the renderer also understands.
const documentNames = new Set([...componentDefinitions.map((definition) => definition.name), "Input.Time"]);

describe("the component reference", () => {
  // Every sample with its dotted key; one case each, so that a slow machine times each sample on its own.
  const samples = validateComponentExamples((mdx, key) => ({ key, mdx }));

  it.each(samples)("renders the sample $key through the document renderer without an error", ({ key, mdx }) => {
    const logged: string[] = [];
    vi.spyOn(console, "error").mockImplementation((...args) => void logged.push(args.map(String).join(" ").slice(0, 300)));
    const unknown = [...mdx.matchAll(/<([A-Z][\w.]*)/g)].map(([, name]) => name).filter((name) => !documentNames.has(name));
    expect(unknown, key).toEqual([]);
    const view = inKit(
      <MdxDocument doc={null} isolated preview>
        {mdx}
      </MdxDocument>,
    );
    expect(view.queryByTestId("MdxDocument.Error")?.textContent ?? null, key).toBeNull();
    expect(logged, key).toEqual([]);
  });

  it("has a pre-rendered page for every component of the registry", async () => {
    const slugs = (await generateStaticParams()).map((params) => params.component);
    for (const { name } of componentDefinitions.filter((definition) => !definition.name.endsWith(".Item"))) {
      const entry = getComponentDocumentationBySlug(componentNameToSlug(name));
      expect(entry?.name, name).toBe(name);
      expect(slugs, name).toContain(entry!.slug);
      expect(entry!.examples.length, name).toBeGreaterThan(0);
    }
    expect(slugs).toHaveLength(53);
  });

  it("shows a component's page with its live example and the example's source", () => {
    inKit(<ComponentDocumentationScreen slug="input-text" />);
    const content = within(screen.getByTestId("DocumentationLayout.Content"));
    expect(content.getByRole("heading", { level: 1 }).textContent).toContain("Input Text");
    expect(content.getByText("Use Input Text to collect a short free-text answer, such as a name or an e-mail address.")).toBeTruthy();
    const example = within(screen.getByTestId("ComponentExample.Input.Text.0"));
    expect(within(example.getByTestId("ComponentExample.Preview")).getByText(/Full name/)).toBeTruthy();
    expect(example.getByTestId("ComponentExample.Source").textContent).toContain('<Input.Text name="fullName"');
    expect(screen.getByTestId("DocumentationLayout.Sidebar.input-text").closest("a")?.getAttribute("aria-current")).toBe("page");
    expect(screen.getByTestId("DocumentationLayout.Sidebar.overview").closest("a")?.getAttribute("aria-current")).toBeNull();
  });

  it("keeps the props table of a page whole", () => {
    inKit(<ComponentDocumentationScreen slug="question-select" />);
    const rows = screen.getAllByTestId("MarkdownTable.Row").filter((row) => row.closest('[data-testid="ComponentExample.Preview"]') === null);
    expect(rows.map((row) => row.children.length)).toEqual(rows.map(() => 3));
    expect(rows.find((row) => row.textContent?.startsWith("prompt"))?.textContent).toBe("promptstringThe question or instruction shown to the reader.");
  });

  it("searches the index and says so when nothing matches", () => {
    inKit(<ComponentDocumentationOverviewScreen />);
    const cards = () => screen.queryAllByTestId(/^ComponentIndex\.Card\./).map((card) => card.getAttribute("data-testid")!.slice("ComponentIndex.Card.".length));
    expect(cards()).toHaveLength(53);
    const field = within(screen.getByTestId("ComponentIndex")).getByPlaceholderText("Search components");
    fireEvent.change(field, { target: { value: "chart" } });
    expect(cards()).toEqual(["chart-area", "chart-bar", "chart-line", "chart-pie", "data"]);
    expect(screen.getByTestId("ComponentIndex.Category.visualization").textContent).toContain("Structured data, calculated results, and charts.");
    fireEvent.change(field, { target: { value: "zzz" } });
    expect(cards()).toEqual([]);
    expect(screen.getByTestId("ComponentIndex.Empty").textContent).toBe("No components foundTry a different component name or category.");
    fireEvent.change(field, { target: { value: "   " } });
    expect(cards()).toHaveLength(53);
  });

  it("says an example is unavailable when the component has no example at that index", () => {
    inKit(
      <>
        <ComponentExample componentName="Callout" exampleIndex={5} />
        <ComponentExample componentName="Nothing" />
      </>,
    );
    expect(screen.getAllByText("Example unavailable.")).toHaveLength(2);
  });
});
