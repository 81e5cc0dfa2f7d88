// An attachment marker of the content drawn as its media: a picture (opens the viewer), the audio player,
// a video, a video link (poster leading to an address) or a file chip. Service files need the access
// token, so their bytes come through the protected-media loader.
import { loadMediaPlaybackUrl, useMediaPlaybackUrl } from "../../frame/service/media";
import { useT } from "../../kit";
import type { Attachment } from "../content";
import { AudioPlayer, attachmentSource } from "./AudioPlayer";
import { attachmentTierUrl, useAttachmentImage } from "./media-source";
import { safeWebAddress } from "./safe-address";
import { useMemoContentActions } from "./memo-content-context";

interface MediaProps {
  "data-kind"?: string;
  "data-name"?: string;
  "data-width"?: string | number;
  "data-poster"?: string;
  "data-duration"?: string | number;
  "data-href"?: string;
}

const PREVIEW_TIER = 1280;

function attachmentOf(attachments: readonly Attachment[], name: string): Attachment {
  return attachments.find((a) => a.name === name) ?? { name };
}

function Picture({ attachment, width }: { attachment: Attachment; width?: number }) {
  const t = useT();
  const { onPreviewImage, fullPictures } = useMemoContentActions();
  const shown = useAttachmentImage(attachment, { thumbSize: fullPictures ? undefined : PREVIEW_TIER });
  const full = attachmentTierUrl(attachment);
  return (
    <button type="button" className="memo-image" aria-label={t("render.image-preview")} onClick={() => full && onPreviewImage(full)}>
      <img src={shown} alt={attachment.filename ?? ""} loading="lazy" style={width ? { width: `${width}%` } : undefined} />
    </button>
  );
}

function Video({ attachment, poster }: { attachment: Attachment; poster?: string }) {
  const src = useMediaPlaybackUrl(attachmentSource(attachment), attachment.type || undefined);
  const posterUrl = useAttachmentImage({ name: poster ?? "" }, { thumbSize: PREVIEW_TIER });
  return <video className="memo-video" controls preload="metadata" src={src} poster={poster ? posterUrl : undefined} />;
}

function VideoLink({ name, href }: { name: string; href?: string }) {
  const poster = <img src={useAttachmentImage({ name }, { thumbSize: PREVIEW_TIER })} alt="" loading="lazy" />;
  return href ? (
    <a className="memo-video-link" href={href} target="_blank" rel="noopener noreferrer">
      {poster}
    </a>
  ) : (
    <span className="memo-video-link">{poster}</span>
  );
}

/** Fetches the file on a click and hands it to the page as a download. */
function FileChip({ attachment, label }: { attachment: Attachment; label: string }) {
  const href = attachmentSource(attachment);
  if (!href) return <span className="memo-file">{label}</span>;
  const download = async () => {
    const url = await loadMediaPlaybackUrl(href, attachment.type || undefined);
    if (!url) return;
    const link = document.createElement("a");
    link.href = url;
    link.download = attachment.filename ?? "";
    link.click();
  };
  return (
    <a
      className="memo-file"
      href={href}
      download={attachment.filename}
      onClick={(event) => {
        event.preventDefault();
        void download();
      }}
    >
      {label}
    </a>
  );
}

export function MediaMarker(props: MediaProps) {
  const { attachments } = useMemoContentActions();
  const name = props["data-name"] ?? "";
  const attachment = attachmentOf(attachments, name);
  switch (props["data-kind"]) {
    case "image":
      return <Picture attachment={attachment} width={Number(props["data-width"]) || undefined} />;
    case "audio":
      return <AudioPlayer attachment={attachment} marks={attachment.voiceMarks} />;
    case "video":
      return <Video attachment={attachment} poster={props["data-poster"]} />;
    case "video-link":
      return <VideoLink name={name} href={safeWebAddress(props["data-href"])} />;
    case "file":
      return <FileChip attachment={attachment} label={attachment.filename ?? name} />;
    default:
      return null;
  }
}
