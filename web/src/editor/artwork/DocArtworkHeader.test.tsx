import { act, fireEvent, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import ArtworkView from "@/documents/artwork/ArtworkView";
import { controlsPlacement, DocArtworkHeader } from "./DocArtworkHeader";

describe("artwork header", { timeout: 30_000 }, () => {
  it.each([
    ["a cover without avatar: over the cover", { hasAvatar: false, hasCover: true, hasTagAction: false }, "cover"],
    ["cover and avatar with a tag action: over the cover", { hasAvatar: true, hasCover: true, hasTagAction: true }, "cover"],
    ["an avatar only: the corner", { hasAvatar: true, hasCover: false, hasTagAction: true }, "corner"],
    ["nothing, asked to overlay: the corner", { hasAvatar: false, hasCover: false, hasTagAction: true, overlayControls: true }, "corner"],
    ["nothing: a row", { hasAvatar: false, hasCover: false, hasTagAction: true }, "row"],
  ] as const)("%s", (_name, state, placement) => {
    expect(controlsPlacement(state)).toBe(placement);
  });

  it("a header with avatar and cover and no tag action shows no controls", () => {
    renderShell(<DocArtworkHeader editable avatar={{ kind: "EMOJI", presetKey: "emoji-star" }} cover={{ kind: "ILLUSTRATION", presetKey: "cover-ideas" }} name="Stars" />);
    expect(screen.queryByTestId("DocArtworkHeader.Controls")).toBeNull();
    expect(screen.getByTestId("DocArtworkHeader.CoverVisual").querySelector("img")?.getAttribute("src")).toBe("/artwork/covers/ideas.webp");
  });

  it("the picker marks the current preset, and choosing it again still reports it and closes", async () => {
    const onAvatarChange = vi.fn();
    renderShell(<DocArtworkHeader editable controlsVisible name="rivers" onAvatarChange={onAvatarChange} avatar={{ kind: "EMOJI", presetKey: "emoji-rocket" }} />);
    await act(() => fireEvent.click(screen.getByTestId("DocArtworkHeader.Avatar")));
    const marked = await screen.findByTestId("ArtworkPicker.Preset.emoji-rocket");
    expect(marked.getAttribute("aria-pressed")).toBe("true");
    await act(() => fireEvent.click(marked));
    expect(onAvatarChange).toHaveBeenCalledWith({ kind: "EMOJI", presetKey: "emoji-rocket", role: "AVATAR" });
    expect(screen.queryByTestId("ArtworkPicker.Preset.emoji-rocket")).toBeNull();
  });

  it("an avatar without artwork shows the name's first letter in upper case", () => {
    renderShell(<ArtworkView testID="Avatar" artworkRole="AVATAR" fallbackSeed="rivers" width={72} height={72} />);
    expect(screen.getByTestId("Avatar").textContent).toBe("R");
  });
});
