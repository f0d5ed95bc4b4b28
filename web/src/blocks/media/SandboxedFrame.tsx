"use client";

import { useEffect, useRef, type CSSProperties } from "react";

// Framed pages come from other sites and stand next to the native bridge: they run in their own origin, may not
// navigate the program's window, open windows or submit forms to it, and only the framed origin's messages count.
export const FRAME_SANDBOX = "allow-scripts allow-same-origin allow-presentation";

export interface FrameMessage {
  data: unknown;
  origin: string;
}

export interface SandboxedFrameProps {
  src: string;
  title: string;
  allow?: string;
  allowFullScreen?: boolean;
  loading?: "lazy" | "eager";
  referrerPolicy?: React.HTMLAttributeReferrerPolicy;
  style?: CSSProperties;
  testID?: string;
  onLoad?: () => void;
  onError?: () => void;
  onMessage?: (message: FrameMessage) => void;
}

function originOf(src: string): string | null {
  try {
    return new URL(src).origin;
  } catch {
    return null;
  }
}

export function SandboxedFrame({ src, title, allow, allowFullScreen, loading, referrerPolicy, style, testID, onLoad, onError, onMessage }: SandboxedFrameProps) {
  const frame = useRef<HTMLIFrameElement>(null);
  const receive = useRef(onMessage);
  receive.current = onMessage;

  useEffect(() => {
    const framedOrigin = originOf(src);
    const listener = (event: MessageEvent) => {
      if (framedOrigin === null || event.origin !== framedOrigin) return;
      if (frame.current === null || event.source !== frame.current.contentWindow) return;
      receive.current?.({ data: event.data, origin: event.origin });
    };
    window.addEventListener("message", listener);
    return () => window.removeEventListener("message", listener);
  }, [src]);

  return (
    <iframe
      ref={frame}
      data-testid={testID}
      src={src}
      title={title}
      sandbox={FRAME_SANDBOX}
      allow={allow}
      allowFullScreen={allowFullScreen}
      loading={loading}
      referrerPolicy={referrerPolicy}
      style={{ display: "block", border: 0, width: "100%", ...style }}
      onLoad={onLoad}
      onError={onError}
    />
  );
}
