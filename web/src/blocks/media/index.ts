import { createModuleLoader, lazyBlock } from "@/blocks/lazyBlock";
import type { ComponentMap } from "@/documents/mdx/renderTree";
import { Speech } from "./Speech";
import { Timer } from "./Timer";

const embed = createModuleLoader(() => import("./Embed"));
const map = createModuleLoader(() => import("./MapBlock"));

export const mediaBlocks = {
  Timer,
  Speech,
  Embed: lazyBlock(embed, "Embed", "Embed"),
  Map: lazyBlock(map, "MapBlock", "Map"),
} as unknown as ComponentMap;
