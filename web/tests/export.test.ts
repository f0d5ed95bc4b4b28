// @vitest-environment jsdom
// Checks the static export that the desktop program embeds: the set of pages, their titles and the shared frame.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { beforeAll, describe, expect, it } from "vitest";
import { getComponentDocumentation } from "../src/documentation/componentDocumentation";
import { programVersion } from "./support/programVersion";

const exportDir = path.join(import.meta.dirname, "..", ".next-desktop");
const longDescription =
  "Create interactive lessons, guided plans, forms, assessments, calculators, and workflows that people can use again and again.";

// Exported page (its HTML file) and the title it carries.
const fixedPages: Record<string, string> = {
  "index.html": "Library - Velkora",
  "library/index.html": "Velkora",
  "explore/index.html": "Velkora",
  "docs/index.html": "Velkora",
  "desktop-route/docs/index.html": "Velkora",
  "desktop-route/index.html": "Velkora",
  "desktop-route/followers/index.html": "Velkora",
  "desktop-route/following/index.html": "Velkora",
  "desktop-route/payouts/index.html": "Velkora",
  "desktop-route/subscribe/index.html": "Velkora",
  "templates/index.html": "Interactive templates for work, learning, and life - Velkora",
  "templates/desktop-route/index.html": "Templates - Velkora",
  "tag/desktop-route/index.html": "desktop-route - Velkora",
  "doc/desktop-route/index.html": "Velkora",
  "doc/desktop-route/desktop-route/index.html": "Velkora",
  "desktop-route/desktop-route/index.html": "Velkora",
  "desktop-route/desktop-route/desktop-route/index.html": "Velkora",
  "doc/desktop-route/comments/index.html": "Velkora",
  "desktop-route/desktop-route/comments/index.html": "Velkora",
  "doc/desktop-route/responses/index.html": "Velkora",
  "doc/create/index.html": "Velkora",
  "doc/desktop-route/update/index.html": "Velkora",
  "account/index.html": "Velkora",
  "settings/index.html": "Velkora",
  "advanced/index.html": "Velkora",
  "user/update/index.html": "Velkora",
  "user/delete/index.html": "Velkora",
  "invite/index.html": "Velkora",
  "organization/create/index.html": "Velkora",
  "organization/desktop-route/account/index.html": "Velkora",
  "organization/desktop-route/docs/index.html": "Velkora",
  "organization/desktop-route/projects/index.html": "Velkora",
  "organization/desktop-route/update/index.html": "Velkora",
  "projects/index.html": "Velkora",
  "project/create/index.html": "Velkora",
  "project/desktop-route/index.html": "Velkora",
  "project/desktop-route/update/index.html": "Velkora",
  "plans/index.html": "Pricing - Velkora",
  "subscriptions/index.html": "Velkora",
  "cards/index.html": "Velkora",
  "card/create/index.html": "Velkora",
  "card/desktop-route/index.html": "Velkora",
  "card/desktop-route/update/index.html": "Velkora",
  "payout/create/index.html": "Velkora",
  "payout/desktop-route/update/index.html": "Velkora",
  "signin/index.html": "Sign In - Velkora",
  "desktop/auth/complete/index.html": "Signed in to Velkora - Velkora",
  "documentation/index.html": "Component documentation - Velkora",
  "404.html": "Velkora",
  "404/index.html": "Velkora",
  "_not-found/index.html": "Velkora",
};
const redirectPage = "subscribe/index.html";
const notFoundPages = ["404.html", "404/index.html", "_not-found/index.html"];
const documentationPages = Object.fromEntries(
  getComponentDocumentation().map((entry) => [`documentation/${entry.slug}/index.html`, entry]),
);
const framedPages: Record<string, string> = {
  ...fixedPages,
  ...Object.fromEntries(
    Object.entries(documentationPages).map(([file, entry]) => [file, `${entry.title} component - Velkora`]),
  ),
};

function listFiles(dir: string, base = ""): string[] {
  return readdirSync(path.join(dir, base)).flatMap((name) => {
    const relative = base ? `${base}/${name}` : name;
    return statSync(path.join(dir, relative)).isDirectory() ? listFiles(dir, relative) : [relative];
  });
}

const parser = new DOMParser();
const documents = new Map<string, Document>();
function page(file: string): Document {
  const parsed = documents.get(file) ?? parser.parseFromString(readFileSync(path.join(exportDir, file), "utf8"), "text/html");
  documents.set(file, parsed);
  return parsed;
}

const meta = (document: Document, name: string) =>
  document.querySelector(`meta[name="${name}"]`)?.getAttribute("content") ?? null;
const linkHrefs = (document: Document, rel: string) =>
  [...document.querySelectorAll(`link[rel="${rel}"]`)].map((link) => link.getAttribute("href"));
const readJson = (file: string): unknown => JSON.parse(readFileSync(path.join(exportDir, file), "utf8"));

beforeAll(() => {
  if (!existsSync(path.join(exportDir, "index.html"))) {
    throw new Error(`No web export in ${exportDir}: run "npm run build" first.`);
  }
});

describe("the static export", () => {
  it("holds exactly the pages of the application, each dynamic route once", () => {
    const htmlFiles = listFiles(exportDir).filter((file) => file.endsWith(".html"));
    expect(htmlFiles.sort()).toEqual([...Object.keys(framedPages), redirectPage].sort());
    expect(htmlFiles).toHaveLength(105);
  });

  // The first test to read the pages parses all of them, which on a busy two-core runner takes longer than the
  // usual limit.
  it("gives every page its title", { timeout: 120_000 }, () => {
    const wrong = Object.entries(framedPages)
      .map(([file, title]) => [file, page(file).title, title])
      .filter(([, actual, expected]) => actual !== expected);
    expect(wrong).toEqual([]);
  });

  it("puts every page but the redirect into the shared head and body frame", () => {
    for (const file of Object.keys(framedPages)) {
      const document = page(file);
      const context = `${file}: `;
      const root = document.documentElement;
      expect(context + root.getAttribute("lang")).toBe(`${context}en`);
      expect(context + root.classList.contains("desktop-runtime")).toBe(`${context}true`);
      expect(document.querySelector("meta[charset]"), file).not.toBeNull();
      expect(context + meta(document, "viewport")).toBe(`${context}width=device-width, initial-scale=1`);
      const stylesheets = linkHrefs(document, "stylesheet");
      expect(stylesheets, file).toContain("/tamagui.css");
      expect(stylesheets.some((href) => /^\/_next\/static\/.+\.css$/.test(href ?? "")), file).toBe(true);
      expect(linkHrefs(document, "manifest"), file).toEqual(["/manifest.webmanifest"]);
      expect(linkHrefs(document, "icon"), file).toEqual(["/favicon.ico", "/icon.svg"]);
      expect(linkHrefs(document, "apple-touch-icon"), file).toEqual(["/apple-icon.png"]);

      const status = document.body.querySelector('[role="status"]');
      expect(context + status?.getAttribute("aria-label")).toBe(`${context}Loading Velkora`);
      const content = document.body.querySelector(".desktop-startup-content");
      expect(context + content?.hasAttribute("hidden")).toBe(`${context}true`);
      expect(content?.querySelector('[data-testid="AppLayout"]'), file).not.toBeNull();
    }
  });

  it("describes every page, a documentation page by its component", () => {
    for (const file of Object.keys(framedPages)) {
      const entry = documentationPages[file];
      expect(`${file}: ${meta(page(file), "description")}`).toBe(`${file}: ${entry?.summary ?? longDescription}`);
    }
  });

  it("loads nothing from outside the export", () => {
    for (const file of [...Object.keys(framedPages), redirectPage]) {
      const document = page(file);
      const addresses = [
        ...[...document.querySelectorAll("[src]")].map((element) => element.getAttribute("src")),
        ...[...document.querySelectorAll("link[href]:not([rel=canonical])")].map((link) => link.getAttribute("href")),
      ];
      expect(addresses.filter((address) => !/^\/(?!\/)/.test(address ?? "")), file).toEqual([]);
    }
  });

  it("keeps the root and the not-found pages out of search indexes, and no other", () => {
    for (const file of Object.keys(framedPages)) {
      const expected = file === "index.html" ? "noindex, nofollow" : notFoundPages.includes(file) ? "noindex" : null;
      expect(`${file}: ${meta(page(file), "robots")}`).toBe(`${file}: ${expected}`);
    }
  });

  it("shows the not-found screen on the not-found pages", () => {
    for (const file of notFoundPages) {
      const screen = page(file).querySelector('[data-testid="NotFoundScreen"]');
      expect(screen?.textContent).toContain("Not Found");
      expect(screen?.textContent).toContain("The page you are looking for can't be found.");
      const home = screen?.querySelector('[data-testid="NotFoundScreen.HomeLink"]');
      expect(home?.getAttribute("href")).toBe("/library/");
      expect(home?.textContent).toBe("Go to the home page");
    }
  });

  it("sends /subscribe/ on to the plans, replacing the entry, without title or frame", () => {
    const document = page(redirectPage);
    expect(document.title).toBe("");
    expect(document.documentElement.classList.contains("desktop-runtime")).toBe(false);
    expect(document.querySelector('[role="status"]')).toBeNull();
    expect([...document.scripts].map((script) => script.textContent)).toContain('location.replace("/plans");');
  });

  it("links each documentation page to its address on the web site", () => {
    for (const [file, entry] of Object.entries(documentationPages)) {
      const document = page(file);
      // The export writes every address with a trailing slash, the canonical one too.
      const url = `https://velkora.com/documentation/${entry.slug}/`;
      expect(linkHrefs(document, "canonical")).toEqual([url]);
      const property = (name: string) => document.querySelector(`meta[property="${name}"]`)?.getAttribute("content");
      expect([property("og:url"), property("og:type"), property("og:description")]).toEqual([url, "website", entry.summary]);
      expect(meta(document, "twitter:card")).toBe("summary");
    }
  });

  it("carries the web manifest", () => {
    expect(readJson("manifest.webmanifest")).toEqual({
      name: "Velkora",
      short_name: "Velkora",
      description: "Interactive guides for learning, planning, and doing",
      lang: "en",
      display: "browser",
      start_url: "/?utm_source=homescreen",
      icons: [192, 180, 152, 120, 76].map((size) => ({
        src: `/icons/icon-${size}.png`,
        sizes: `${size}x${size}`,
        type: "image/png",
      })),
      theme_color: "#ffffff",
      background_color: "#ffffff",
      related_applications: [],
      prefer_related_applications: false,
    });
  });

  it("carries the release descriptor with the maker's download host", () => {
    const host = JSON.parse(readFileSync(path.join(import.meta.dirname, "../../maker-settings.json"), "utf8")).updateHost;
    const latest = `https://${host}/desktop/latest`;
    expect(readJson("desktop/latest.json")).toEqual({
      version: programVersion(),
      notes: "Latest Velkora desktop release.",
      platforms: {
        "macos-universal": { url: `${latest}/macos-universal/Velkora.dmg` },
        "windows-x64": { url: `${latest}/windows-x64/Velkora-setup.exe` },
        "linux-x64": { url: `${latest}/linux-x64/Velkora.AppImage` },
      },
    });
  });

  it("carries the icons, logos, cover pictures, theme sheet and self-hosted fonts", () => {
    const files = new Set(listFiles(exportDir));
    const covers = ["creativity", "finance", "ideas", "learning", "planning", "technology", "travel", "wellness"];
    for (const file of [
      "favicon.ico",
      "icon.svg",
      "apple-icon.png",
      "logo_dark.svg",
      "logo_light.svg",
      "tamagui.css",
      ...covers.map((name) => `artwork/covers/${name}.webp`),
      ...[192, 180, 152, 120, 76].map((size) => `icons/icon-${size}.png`),
    ]) {
      expect(files.has(file), file).toBe(true);
    }
    const fonts = [...files].filter((file) => file.startsWith("_next/static/media/"));
    expect(fonts.some((file) => /KaTeX_Main-Regular.*\.woff2$/.test(file))).toBe(true);
    expect(fonts.filter((file) => /inter-.*\.woff2$/.test(file)).length).toBeGreaterThan(0);
  });
});
