"use client";

import type { CSSProperties } from "react";
import { guardDocumentUrl } from "@/documents/model/safeUrl";
import { SandboxedFrame, type FrameMessage } from "./SandboxedFrame";

export interface WebViewProps {
  source?: { uri?: string; title?: string } | null;
  style?: CSSProperties;
  onLoad?: () => void;
  onError?: () => void;
  /** Messages the framed page posts; those of any other window or origin never arrive here. */
  onMessage?: (event: { nativeEvent: FrameMessage }) => void;
}

/** A page of another site in a frame, reporting its load, its failure and its messages. */
export function WebView({ source, style, onLoad, onError, onMessage }: WebViewProps) {
  const src = guardDocumentUrl(source?.uri, "frame");
  if (src === null) return null;
  return (
    <SandboxedFrame
      testID="WebView"
      src={src}
      title={source?.title || "WebView"}
      style={{ height: "100vh", ...style }}
      onLoad={onLoad}
      onError={onError}
      onMessage={onMessage ? (message) => onMessage({ nativeEvent: message }) : undefined}
    />
  );
}
