import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import * as media from "./media";

describe("media substitutes", () => {
  it("plays video from the source, else from the video properties, with a captions track", () => {
    const { container, rerender } = render(<media.VideoView source={{ uri: "/a.mp4" }} style={{ maxHeight: 300 }} />);
    const video = container.querySelector("video")!;
    expect(video.getAttribute("src")).toBe("/a.mp4");
    expect(video.controls).toBe(true);
    expect(video.style.width).toBe("100%");
    expect(video.style.maxHeight).toBe("300px");
    expect(video.querySelector("track")?.getAttribute("kind")).toBe("captions");
    rerender(<media.VideoView videoProps={{ source: { uri: "/b.mp4" } }} />);
    expect(container.querySelector("video")!.getAttribute("src")).toBe("/b.mp4");
  });
});
