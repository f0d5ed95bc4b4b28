"use client";

import { useState } from "react";
import { inferMediaKind } from "@/documents/model/mediaKind";
import { Link } from "@/routing/Link";
import { FramePlaceholder } from "@/blocks/media/FramePlaceholder";
import { guardDocumentUrl } from "@/documents/model/safeUrl";
import { __ } from "@/i18n/localisation";
import { useMounted } from "@/ui/useMounted";
import { AudioPlayer } from "./AudioPlayer";
import { declareMarkdownType } from "./blockContent";
import { BlockFrame } from "./BlockFrame";
import { useMarkdownElementStyle } from "./markdownStyles";
import { MarkdownText } from "./textStyle";

// Picture ratios are measured once per address for the life of the page.
const imageRatios = new Map<string, number>();

function MarkdownPicture({ src, alt, title }: { src: string; alt?: string; title?: string }) {
  const override = useMarkdownElementStyle("img");
  const [ratio, setRatio] = useState(() => imageRatios.get(src) ?? 1);
  const measure = (image: HTMLImageElement) => {
    if (imageRatios.has(src)) return;
    const measured = image.naturalWidth > 0 && image.naturalHeight > 0 ? image.naturalWidth / image.naturalHeight : 1;
    imageRatios.set(src, measured);
    setRatio(measured);
  };
  const picture = (
      <img
        src={src}
        alt={alt ?? ""}
        title={title}
        style={{ width: "100%", aspectRatio: ratio, objectFit: "contain", objectPosition: "left center" }}
        onLoad={(event) => measure(event.currentTarget)}
        onError={() => imageRatios.set(src, 1)}
      />
  );
  return (
    <BlockFrame override={override} className="markdown-picture" kit={{ width: "100%" }}>
      {picture}
    </BlockFrame>
  );
}

/** A Markdown image: a picture, a video or an audio player by the kind of its address. */
export function MarkdownImage({ src, alt, title }: { src?: string; alt?: string; title?: string }) {
  const mounted = useMounted();
  const address = guardDocumentUrl(src, "media");
  if (address === null) return alt ? <MarkdownText>{alt}</MarkdownText> : null;
  const kind = inferMediaKind(null, address);
  if (kind === "image" || kind === "file") return <MarkdownPicture src={address} alt={alt} title={title} />;
  if (!mounted) {
    const label = <MarkdownText color="$blue11">{alt || title || address}</MarkdownText>;
    // Until the player is there the address is a link, so it must also be one a link may use.
    const link = guardDocumentUrl(address, "link");
    return link === null ? label : (
      <Link href={link} target="_blank" rel="noreferrer">
        {label}
      </Link>
    );
  }
  if (kind === "audio") return <AudioPlayer url={address} />;
  return <MarkdownVideo src={address} label={alt || title || "video"} />;
}

/** A video player; one whose source fails says so instead of staying a blank box. */
function MarkdownVideo({ src, label }: { src: string; label: string }) {
  const [failed, setFailed] = useState<string | null>(null);
  if (failed === src) return <FramePlaceholder testID="MarkdownVideo.Unavailable" label={__("The video could not be loaded. Check your connection.")} />;
  return (
    // A document links a video by its address alone, with no captions to offer.
    // eslint-disable-next-line jsx-a11y/media-has-caption
    <video
      src={src}
      controls
      autoPlay={false}
      aria-label={label}
      onError={() => setFailed(src)}
      style={{ width: "100%", maxHeight: 360, aspectRatio: 16 / 9, objectFit: "contain" }}
    />
  );
}
declareMarkdownType(MarkdownImage, "img", "MarkdownImage");
