import { readdirSync, readFileSync } from "node:fs";
import { availableParallelism } from "node:os";
import path from "node:path";
import { configDefaults, defineConfig } from "vitest/config";

/** Tests that need a window and module graph of their own; each says why. */
const OWN_MODULES = [
  // A window that has never had the bridge: the page script cannot be taken off a window once there.
  "src/desktop/bridge/bridgeUnavailable.test.ts",
  // Renders on the server side too: resumed server work leaves its last context values on the shared contexts.
  "src/blocks/lazyBlock.test.tsx",
  // vi.mock the page navigation that other screens import; a shared module graph would keep the stand-in.
  "src/screens/plans/PlansScreen.test.tsx",
  "src/screens/desktop-auth/DesktopAuthCompleteScreen.test.tsx",
];

/**
 * Module tests that say in their first line that they need the DOM. A worker keeps one environment, so among the
 * plain modules each of them would start a worker of its own and send the next plain module to another new one;
 * they run in the rendering tests' workers instead, whose window and module graph are already there.
 */
const DOM_MODULES = ["src", "tests"]
  .flatMap((dir) => readdirSync(path.join(import.meta.dirname, dir), { recursive: true, encoding: "utf8" }).map((file) => `${dir}/${file}`))
  .filter((file) => file.endsWith(".test.ts") && !OWN_MODULES.includes(file))
  .filter((file) => readFileSync(path.join(import.meta.dirname, file), "utf8").startsWith("// @vitest-environment jsdom"))
  .sort();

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
    // One worker a processor (the default, one fewer, leaves a two-core runner half idle), and eight hold the
    // memory of a shared machine. Every worker builds its own window and evaluates the whole module graph again,
    // so one more than the processors pays for that once more and contends with the others: on two cores, about
    // 5% more processor time for no shorter run.
    maxWorkers: Math.min(availableParallelism(), 8),
    setupFiles: ["tests/jsdomSetup.ts"],
    // Components render in jsdom; plain modules run without a DOM, which costs seconds a file to build. A
    // module test that needs the DOM says so in its first line: "// @vitest-environment jsdom".
    //
    // Files share their workers' module graph and window from file to file (isolate: false), which spares each
    // file its own set-up: a test leaves no state behind, and tests/jsdomSetup.ts puts the window back after each.
    projects: [
      {
        extends: true,
        test: {
          name: "components",
          environment: "jsdom",
          isolate: false,
          include: ["src/**/*.test.tsx", ...DOM_MODULES],
          exclude: [...configDefaults.exclude, ...OWN_MODULES],
        },
      },
      { extends: true, test: { name: "own-modules", environment: "jsdom", include: OWN_MODULES } },
      {
        extends: true,
        test: {
          name: "modules",
          environment: "node",
          isolate: false,
          include: ["src/**/*.test.ts", "tests/**/*.test.ts"],
          exclude: [...configDefaults.exclude, ...OWN_MODULES, ...DOM_MODULES],
        },
      },
    ],
  },
});
