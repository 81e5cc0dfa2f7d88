// The detail's pictures: thumbnails loaded with the session's token, and an add button whose files
// go through the attachment upload; a refused upload adds nothing.
import { useRef, useState } from "react";
import { showToast, Spinner, t, TOAST_MS, useT } from "../../kit";
import { uploadBridge } from "../../attachments";
import { useMediaPlaybackUrl } from "../../frame/service/media";
import { attachmentPreviewUrl } from "../../notes";

function Thumbnail({ name, onRemove }: { name: string; onRemove(): void }) {
  const tr = useT();
  const src = useMediaPlaybackUrl(attachmentPreviewUrl(name), "image");
  return (
    <span className="todo-detail-thumb">
      {src && <img src={src} alt="" width={56} height={56} />}
      <button type="button" aria-label={tr("todo.detail.remove-image")} onClick={onRemove}>
        ×
      </button>
    </span>
  );
}

export function DetailImages({ images, onChange }: { images: string[]; onChange(update: (images: string[]) => string[]): void }) {
  const tr = useT();
  const input = useRef<HTMLInputElement>(null);
  const [uploading, setUploading] = useState(false);
  const add = async (files: File[]) => {
    if (files.length === 0) return;
    setUploading(true);
    try {
      const made = await uploadBridge.uploadFiles(files.map((file) => ({ file, previewUrl: "" })));
      const names = made.flatMap((a) => (a.name ? [a.name] : []));
      onChange((current) => [...current, ...names]);
    } catch {
      showToast(t("todo.write-failed"), "error", undefined, TOAST_MS);
    } finally {
      setUploading(false);
    }
  };
  return (
    <div className="todo-detail-images">
      {images.map((name, i) => (
        <Thumbnail key={`${i}:${name}`} name={name} onRemove={() => onChange((current) => current.filter((_, j) => j !== i))} />
      ))}
      <button type="button" aria-label={tr("todo.detail.add-image")} disabled={uploading} onClick={() => input.current?.click()}>
        {uploading ? <Spinner /> : "+"}
      </button>
      <input
        ref={input}
        type="file"
        accept="image/*"
        multiple
        hidden
        onChange={(e) => {
          void add([...(e.target.files ?? [])]);
          e.target.value = "";
        }}
      />
    </div>
  );
}
