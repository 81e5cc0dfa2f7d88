// An attachment marker of the content drawn as its media: a picture (opens the viewer), the audio player,
// a video, a video link (poster leading to an address) or a file chip.
import { useT } from "../../kit";
import { attachmentImageUrl, attachmentPreviewUrl, type Attachment } from "../content";
import { AudioPlayer, attachmentSource } from "./AudioPlayer";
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

function attachmentOf(attachments: readonly Attachment[], name: string): Attachment {
  return attachments.find((a) => a.name === name) ?? { name };
}

function pictureUrl(attachment: Attachment, preview: boolean): string | undefined {
  if (attachment.externalLink) return safeWebAddress(attachment.externalLink);
  const name = attachment.name ?? "";
  return preview ? attachmentPreviewUrl(name) : attachmentImageUrl(name);
}

export function MediaMarker(props: MediaProps) {
  const t = useT();
  const { attachments, onPreviewImage } = useMemoContentActions();
  const name = props["data-name"] ?? "";
  const attachment = attachmentOf(attachments, name);
  switch (props["data-kind"]) {
    case "image": {
      const width = Number(props["data-width"]) || undefined;
      const full = pictureUrl(attachment, false);
      return (
        <button type="button" className="memo-image" aria-label={t("render.image-preview")} onClick={() => full && onPreviewImage(full)}>
          <img
            src={pictureUrl(attachment, true)}
            alt={attachment.filename ?? ""}
            loading="lazy"
            style={width ? { width: `${width}%` } : undefined}
          />
        </button>
      );
    }
    case "audio":
      return <AudioPlayer attachment={attachment} marks={attachment.voiceMarks} />;
    case "video": {
      const poster = props["data-poster"];
      return (
        <video
          className="memo-video"
          controls
          preload="metadata"
          src={attachmentSource(attachment)}
          poster={poster ? attachmentPreviewUrl(poster) : undefined}
        />
      );
    }
    case "video-link": {
      const href = safeWebAddress(props["data-href"]);
      const poster = <img src={attachmentPreviewUrl(name)} alt="" loading="lazy" />;
      return href ? (
        <a className="memo-video-link" href={href} target="_blank" rel="noopener noreferrer">
          {poster}
        </a>
      ) : (
        <span className="memo-video-link">{poster}</span>
      );
    }
    case "file": {
      const href = attachmentSource(attachment);
      const label = attachment.filename ?? name;
      return href ? (
        <a className="memo-file" href={href} target="_blank" rel="noopener noreferrer" download={attachment.filename}>
          {label}
        </a>
      ) : (
        <span className="memo-file">{label}</span>
      );
    }
    default:
      return null;
  }
}
