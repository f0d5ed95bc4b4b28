// @ts-check
// The web application's lint: TypeScript, the rules of hooks, keyboard and label rules, and the zone table of
// the architecture (which folder may import which). Change the table, not the rule, when the design changes.
import js from "@eslint/js";
import globals from "globals";
import boundaries from "eslint-plugin-boundaries";
import jsxA11y from "eslint-plugin-jsx-a11y";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

/** Zones of `src/`, lowest last; each `blocks/<family>` and `screens/<area>` is a zone of its own. */
const zones = [
  { type: "app", pattern: "src/app" },
  { type: "screens", pattern: "src/screens/*", capture: ["area"] },
  { type: "documentation", pattern: "src/documentation" },
  { type: "editor", pattern: "src/editor" },
  { type: "blocks", pattern: "src/blocks/*", capture: ["family"] },
  // What every family shares (blocks loaded on demand).
  { type: "blocks", pattern: "src/blocks" },
  { type: "app-shell", pattern: "src/app-shell" },
  { type: "data", pattern: "src/data" },
  { type: "documents", pattern: "src/documents" },
  { type: "feedback", pattern: "src/feedback" },
  { type: "ui", pattern: "src/ui" },
  { type: "base", pattern: "src/(routing|desktop|i18n|settings|theme|styles|money)" },
];

const base = ["base"];
/** What each zone may import besides itself. */
const mayImport = {
  app: ["screens", "documentation", "editor", "blocks", "app-shell", "data", "documents", "feedback", "ui", ...base],
  screens: ["editor", "documentation", "blocks", "app-shell", "data", "documents", "ui", "feedback", ...base],
  documentation: ["editor", "blocks", "app-shell", "data", "documents", "ui", "feedback", ...base],
  editor: ["blocks", "documents", "data", "ui", "feedback", ...base],
  blocks: ["documents", "data", "ui", "feedback", ...base],
  "app-shell": ["data", "documents", "ui", "feedback", ...base],
  data: ["documents", ...base],
  documents: ["ui", ...base],
  feedback: ["ui", ...base],
  ui: ["feedback", ...base],
  base,
};

export default tseslint.config(
  { ignores: [".next/**", ".next-desktop/**", "node_modules/**", "public/**", "next-env.d.ts"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx,mts,mjs}"],
    plugins: { "react-hooks": reactHooks, "jsx-a11y": jsxA11y },
    rules: {
      ...jsxA11y.flatConfigs.recommended.rules,
      "react-hooks/rules-of-hooks": "error",
      "react-hooks/exhaustive-deps": "error",
      // A choice's label holds its title and its note in a column of their own.
      "jsx-a11y/label-has-associated-control": ["error", { depth: 3 }],
      // The kit's fields take the focus where a person has just opened or added them (a dialog, a new option, a
      // create form); a plain element's autofocus is still refused.
      "jsx-a11y/no-autofocus": ["error", { ignoreNonDOM: true }],
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_", caughtErrors: "none" }],
    },
  },
  {
    files: ["src/**/*.{ts,tsx}"],
    plugins: { boundaries },
    settings: {
      "boundaries/elements": zones,
      "boundaries/include": ["src/**/*"],
      "import/resolver": { typescript: { project: "./tsconfig.json" } },
    },
    rules: {
      // Every file belongs to a zone of the table, so none escapes its rule.
      "boundaries/no-unknown-files": "error",
      "boundaries/dependencies": [
        "error",
        {
          default: "disallow",
          policies: Object.entries(mayImport).map(([from, allow]) => ({
            from: { element: { type: from } },
            allow: { to: { element: { types: [from, ...allow] } } },
          })),
        },
      ],
    },
  },
  {
    files: ["**/*.test.{ts,tsx}", "tests/**/*", "scripts/**/*"],
    rules: { "boundaries/dependencies": "off" },
  },
  { files: ["scripts/**/*", "*.{cjs,mjs,mts,ts}", ".*.cjs"], languageOptions: { globals: globals.node } },
);
