// Saves one of the page's QR images as a file; one save at a time.
import { useRef, useState } from "react";
import { saveBlobAsFile } from "../../frame/platform";
import { t, toast, useT } from "../../kit";

export async function fetchQrImage(path: string): Promise<Blob> {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`Failed to fetch QR code: HTTP ${response.status}`);
  return response.blob();
}

export function QrSaveButton({
  path,
  fileName,
  labelKey,
  savedKey,
}: {
  path: string;
  fileName: string;
  labelKey: string;
  savedKey: string;
}) {
  const tr = useT();
  const [saving, setSaving] = useState(false);
  const running = useRef(false);
  const save = async () => {
    if (running.current) return;
    running.current = true;
    setSaving(true);
    try {
      if (await saveBlobAsFile(await fetchQrImage(path), fileName)) toast.success(t(savedKey));
    } catch (error) {
      console.error("[wechat-assistant] save QR failed", error);
      toast.error(t("wechat-assistant.qr-save-failed"));
    } finally {
      running.current = false;
      setSaving(false);
    }
  };
  return (
    <button type="button" className="kit-button wa-save" disabled={saving} onClick={() => void save()}>
      {tr(labelKey)}
    </button>
  );
}
