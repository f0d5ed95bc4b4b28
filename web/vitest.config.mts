import path from "node:path";
import { defineConfig } from "vitest/config";

export default defineConfig({
  plugins: [
    {
      // As in the Next build: a service document is imported as its text.
      name: "graphql-text",
      enforce: "pre",
      transform: (code, id) => (id.endsWith(".graphql") ? `export default ${JSON.stringify(code)};` : undefined),
    },
  ],
  resolve: {
    alias: [
      // As in the Next build: react-native's Flow sources do not parse; the web implementation stands in.
      { find: /^react-native$/, replacement: "react-native-web" },
      { find: /^@\//, replacement: `${path.join(import.meta.dirname, "src")}/` },
    ],
  },
  define: {
    "process.env.TAMAGUI_TARGET": JSON.stringify("web"),
  },
  test: {
    // Rendering tests share the machine with the native build and the end-to-end suite; a busy two-core
    // runner takes many times longer than a quiet one.
    testTimeout: 30_000,
    setupFiles: ["tests/jsdomSetup.ts"],
    // Components render in jsdom; plain modules run without a DOM, which costs seconds a file to build. A
    // module test that needs the DOM says so in its first line: "// @vitest-environment jsdom".
    projects: [
      { extends: true, test: { name: "components", environment: "jsdom", include: ["src/**/*.test.tsx"] } },
      { extends: true, test: { name: "modules", environment: "node", include: ["src/**/*.test.ts", "tests/**/*.test.ts"] } },
    ],
  },
});
