import { render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { flattenOpenGraph, PageHead } from "./PageHead";

const exportedHeadElements = () => document.head.querySelectorAll('title, meta[name="description"]');

/** The head as the page was exported with it: these elements in place of earlier ones, the page's styles kept. */
function exportHead(html: string) {
  for (const element of exportedHeadElements()) element.remove();
  document.head.insertAdjacentHTML("beforeend", html);
}

afterEach(() => {
  for (const element of exportedHeadElements()) element.remove();
});

describe("flattenOpenGraph", () => {
  it("writes keys, nested records and arrays as meta properties", () => {
    expect(
      flattenOpenGraph({
        title: "Trip plan",
        type: "velkora",
        image: { url: "https://velkora.com/a.png", width: 1200 },
        locale: { alternate: ["fr_FR", "de_DE"] },
        images: [{ url: "https://velkora.com/b.png", alt: "Cover" }, "https://velkora.com/c.png"],
        audio: undefined,
        published: true,
      }),
    ).toEqual([
      { property: "og:title", content: "Trip plan" },
      { property: "og:type", content: "velkora" },
      { property: "og:image:url", content: "https://velkora.com/a.png" },
      { property: "og:image:width", content: "1200" },
      { property: "og:locale:alternate", content: "fr_FR" },
      { property: "og:locale:alternate", content: "de_DE" },
      { property: "og:images", content: "url:https://velkora.com/b.png;alt:Cover" },
      { property: "og:images", content: "https://velkora.com/c.png" },
      { property: "og:published", content: "true" },
    ]);
  });
});

describe("PageHead", () => {
  it("titles the page after the screen and the product, describes it, and puts the exported head back", () => {
    exportHead('<title>Exported</title><meta name="description" content="exported">');
    const { unmount } = render(<PageHead title="Library" description="Your docs" openGraph={{ title: "Library" }} />);
    expect(document.title).toBe("Library - Velkora");
    expect(document.head.querySelector('meta[name="description"]')?.getAttribute("content")).toBe("Your docs");
    expect(document.head.querySelector('meta[property="og:title"]')?.getAttribute("content")).toBe("Library");
    unmount();
    expect(document.title).toBe("Exported");
    expect(document.head.querySelector('meta[name="description"]')?.getAttribute("content")).toBe("exported");
    expect(document.head.querySelector('meta[property="og:title"]')).toBeNull();
  });

  it("falls back to the product name and its long description", () => {
    render(<PageHead />);
    expect(document.title).toBe("Velkora");
    expect(document.head.querySelector('meta[name="description"]')?.getAttribute("content")).toMatch(/^Create interactive lessons/);
  });
});

describe("PageHead against a late head", () => {
  it("keeps its title when the page router writes the exported one afterwards", async () => {
    exportHead("<title>Velkora</title>");
    render(<PageHead title="Settings" />);
    document.head.querySelector("title")!.textContent = "Library - Velkora";
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(document.title).toBe("Settings - Velkora");
  });
});
