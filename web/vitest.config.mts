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
    environment: "jsdom",
    // Rendering tests share the machine with the native build and the end-to-end suite; a busy two-core
    // runner takes many times longer than a quiet one.
    testTimeout: 30_000,
    setupFiles: ["tests/jsdomSetup.ts"],
    include: ["src/**/*.test.{ts,tsx}", "tests/**/*.test.ts"],
  },
});
