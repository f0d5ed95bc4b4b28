import path from "node:path";
import type { NextConfig } from "next";
import { PHASE_DEVELOPMENT_SERVER } from "next/constants";

const nextConfig = (phase: string): NextConfig => ({
  // The desktop program carries the pages as static files; there is no server.
  output: "export",
  // Only the export lands here (build artefacts stay in .next/), and the native build embeds this folder whole;
  // the development server would write its own files into it, so it keeps to .next/.
  distDir: phase === PHASE_DEVELOPMENT_SERVER ? ".next" : ".next-desktop",
  // Each page becomes <path>/index.html, which the desktop asset lookup finds for "/path/" and "/path".
  trailingSlash: true,
  // Keeps `next dev` from writing agent instruction files into the project.
  agentRules: false,
  experimental: {
    // The default upgrade check fetches package metadata from the registry during builds.
    agentUpgrade: false,
    // A CI run builds a fresh clone once: the bundler's cache would only cost the time it takes to write.
    turbopackFileSystemCacheForBuild: !process.env.CI,
  },
  // ./dev test checks the types with tsc beside its other suites; the export it builds need not check them first.
  typescript: { ignoreBuildErrors: process.env.VELKORA_TYPES_CHECKED_APART === "1" },
  env: {
    // The UI kit picks its web code paths (fonts, media queries) by this at compile time.
    TAMAGUI_TARGET: "web",
  },
  turbopack: {
    // The maker's settings are read from the repository root, one level up.
    root: path.join(import.meta.dirname, ".."),
    // react-native's own sources are Flow, which the bundler cannot parse; the web implementation stands in.
    resolveAlias: { "react-native": "react-native-web" },
    // The service documents are sent as text.
    rules: { "*.graphql": { type: "raw" } },
  },
});

export default nextConfig;
