import { readFileSync } from "node:fs";
import path from "node:path";

/** The version a person is shown: the one the program's configuration defines, without its build number. */
export function programVersion(): string {
  const header = readFileSync(path.join(import.meta.dirname, "..", "..", "..", "config", "app_config.hpp"), "utf8");
  const version = /kVersion = "([^"+]+)/.exec(header)?.[1];
  if (!version) throw new Error("config/app_config.hpp defines no kVersion");
  return version;
}
