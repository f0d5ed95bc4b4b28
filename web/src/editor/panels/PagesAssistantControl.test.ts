import { describe, expect, it } from "vitest";
import { panelControlItems, type PanelControlProps } from "./PagesAssistantControl";

const both: PanelControlProps = { onTogglePages: () => {}, onOpenAssistant: () => {} };

describe("the Pages/Assistant control's items", () => {
  it.each<[string, PanelControlProps, boolean, string[]]>([
    ["the panel closed, a wide window", { ...both, isPagesOpen: false, isAssistantCollapsed: true }, true, ["pages", "assistant"]],
    ["the panel closed, a narrow window: the assistant is collapsed", { ...both, isPagesOpen: false, isAssistantCollapsed: true }, false, ["pages", "assistant"]],
    ["nothing known of the assistant, a narrow window", { ...both }, false, ["pages"]],
    ["nothing known of the assistant, a wide window", { ...both }, true, ["pages", "assistant"]],
    ["the pages panel open", { ...both, isPagesOpen: true, isAssistantCollapsed: true }, true, []],
    ["the assistant shown", { ...both, isPagesOpen: false, isAssistantCollapsed: false }, true, []],
    ["a screen without an assistant", { onTogglePages: () => {}, isAssistantCollapsed: true }, true, ["pages"]],
  ])("%s", (_name, props, wide, items) => {
    expect(panelControlItems(props, wide)).toEqual(items);
  });
});
