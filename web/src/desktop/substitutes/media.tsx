// Images and video: the web's own elements; image editing and video thumbnails hand the source back unchanged.
import type { CSSProperties } from "react";

export const MediaTypeOptions = { All: "All", Images: "Images", Videos: "Videos" } as const;
export const manipulateAsync = async (uri: string, ..._rest: unknown[]) => ({ uri });
export const getThumbnailAsync = async (uri: string, ..._rest: unknown[]) => ({ uri });

export interface VideoViewProps {
  source?: { uri?: string };
  videoProps?: { source?: { uri?: string } };
  style?: CSSProperties;
}

export function VideoView({ source, videoProps, style }: VideoViewProps) {
  const uri = source?.uri ?? videoProps?.source?.uri;
  return (
    <video controls src={uri} style={{ width: "100%", height: "100%", ...style }}>
      <track kind="captions" />
    </video>
  );
}
