import packageJson from "../../package.json";
import { makerSettings } from "@/settings/makerSettings";
import { PRODUCT } from "@/settings/product";

// The web site's download page reads this; the desktop updater has a manifest of its own.
export interface DesktopReleaseDescriptor {
  version: string;
  notes: string;
  platforms: Record<"macos-universal" | "windows-x64" | "linux-x64", { url: string }>;
}

export function desktopReleaseDescriptor(): DesktopReleaseDescriptor {
  const latest = `https://${makerSettings.updateHost}/desktop/latest`;
  return {
    version: packageJson.version,
    notes: `Latest ${PRODUCT.name} desktop release.`,
    platforms: {
      "macos-universal": { url: `${latest}/macos-universal/${PRODUCT.name}.dmg` },
      "windows-x64": { url: `${latest}/windows-x64/${PRODUCT.name}-setup.exe` },
      "linux-x64": { url: `${latest}/linux-x64/${PRODUCT.name}.AppImage` },
    },
  };
}
