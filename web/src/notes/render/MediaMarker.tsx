// An attachment marker of the content drawn as its media: a picture (opens the viewer), the audio player,
// a video, a video link (poster leading to an address) or a file entry. Service files need the access
// token, so their bytes come through the protected-media loader.
import { loadMediaPlaybackUrl, useMediaPlaybackUrl } from "../../frame/service/media";
import { saveBlobAsFile } from "../../frame/platform";
import { fileSizeText, toast, useT } from "../../kit";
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
  return (
    <button
      type="button"
      className="memo-image"
      aria-label={t("render.image-preview")}
      onClick={() => attachmentTierUrl(attachment) && onPreviewImage(attachment)}
    >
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

/** The file's name and size; a click fetches it and saves it where the platform saves files. */
function FileEntry({ attachment, label }: { attachment: Attachment; label: string }) {
  const t = useT();
  const href = attachmentSource(attachment);
  const size = Number(attachment.size ?? 0);
  const body = (
    <>
      <FileIcon />
      <span className="memo-file-name">{label}</span>
      {size > 0 && <span className="memo-file-size">{fileSizeText(size)}</span>}
    </>
  );
  if (!href) return <span className="memo-file">{body}</span>;
  const open = async () => {
    const url = await loadMediaPlaybackUrl(href, attachment.type || undefined);
    if (!url) {
      toast.error(t("render.file-unavailable"));
      return;
    }
    const blob = await (await fetch(url)).blob();
    await saveBlobAsFile(blob, attachment.filename || label);
  };
  return (
    <a
      className="memo-file"
      href={href}
      download={attachment.filename}
      onClick={(event) => {
        event.preventDefault();
        void open();
      }}
    >
      {body}
    </a>
  );
}

function FileIcon() {
  return (
    <svg className="memo-file-icon" viewBox="0 0 16 16" width="16" height="16" aria-hidden="true">
      <path d="M4 1h5l4 4v10H4z M9 1v4h4" fill="none" stroke="currentColor" strokeWidth="1.2" strokeLinejoin="round" />
    </svg>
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
      return <FileEntry attachment={attachment} label={attachment.filename || name} />;
    default:
      return null;
  }
}
