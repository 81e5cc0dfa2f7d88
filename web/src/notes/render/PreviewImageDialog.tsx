// The image viewer: one picture at a time over the whole window; arrows and the arrow keys step
// through the pictures, Escape, the close button or a click beside the picture closes it.
import { useEffect, useState } from "react";
import { createPortal } from "react-dom";
import { useMediaPlaybackUrl } from "../../frame/service/media";
import { useT } from "../../kit";
import type { Attachment } from "../content";
import { useViewerImage } from "./media-source";

/** A picture at an address, or an attachment's picture (offline: the best tier kept on the device). */
export type PreviewImageItem = { url: string } | { attachment: Attachment };

export interface PreviewImageDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  items: PreviewImageItem[];
  initialIndex?: number;
}

/** A picture at an address: a service file comes through the protected-media loader. */
function AddressPicture({ url }: { url: string }) {
  return <img className="image-preview-picture" src={useMediaPlaybackUrl(url)} alt="" />;
}

function AttachmentPicture({ attachment }: { attachment: Attachment }) {
  const t = useT();
  const { url, unavailable } = useViewerImage(attachment);
  if (unavailable) return <p className="image-preview-message">{t("render.image-needs-service")}</p>;
  return <img className="image-preview-picture" src={url} alt={attachment.filename ?? ""} />;
}

export function PreviewImageDialog({ open, onOpenChange, items, initialIndex = 0 }: PreviewImageDialogProps) {
  const t = useT();
  const [index, setIndex] = useState(initialIndex);
  useEffect(() => {
    if (open) setIndex(Math.min(Math.max(initialIndex, 0), Math.max(items.length - 1, 0)));
  }, [open, initialIndex, items.length]);
  const step = (by: number) => setIndex((i) => (items.length === 0 ? 0 : (i + by + items.length) % items.length));
  useEffect(() => {
    if (!open) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") onOpenChange(false);
      else if (e.key === "ArrowLeft") step(-1);
      else if (e.key === "ArrowRight") step(1);
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  });
  const item = items[index];
  if (!open || !item) return null;
  return createPortal(
    <div className="image-preview" role="dialog" aria-modal="true" onMouseDown={(e) => e.target === e.currentTarget && onOpenChange(false)}>
      {"attachment" in item ? <AttachmentPicture attachment={item.attachment} /> : <AddressPicture url={item.url} />}
      <button type="button" className="image-preview-close" aria-label={t("common.close")} onClick={() => onOpenChange(false)}>
        ×
      </button>
      {items.length > 1 && (
        <>
          <button
            type="button"
            className="image-preview-step"
            data-side="prev"
            aria-label={t("render.image-previous")}
            onClick={() => step(-1)}
          >
            ‹
          </button>
          <button type="button" className="image-preview-step" data-side="next" aria-label={t("render.image-next")} onClick={() => step(1)}>
            ›
          </button>
          <span className="image-preview-count">
            {index + 1} / {items.length}
          </span>
        </>
      )}
    </div>,
    document.body,
  );
}
