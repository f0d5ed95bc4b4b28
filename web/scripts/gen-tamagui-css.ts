// Writes the UI kit's theme and token style sheet, served as "/tamagui.css", so pages do not inline it.
import { writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

process.env.TAMAGUI_TARGET = "web";
const { config } = await import("../src/theme/tamagui.config");
const target = fileURLToPath(new URL("../public/tamagui.css", import.meta.url));
writeFileSync(target, config.getCSS());
