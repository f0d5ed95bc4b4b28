import type { ComponentMap } from "@/documents/mdx/renderTree";
import { Embed } from "./Embed";
import { MapBlock } from "./MapBlock";
import { Speech } from "./Speech";
import { Timer } from "./Timer";

export const mediaBlocks = {
  Timer,
  Speech,
  Embed,
  Map: MapBlock,
} as unknown as ComponentMap;
