// "Copy" of a mind map: its picture to the clipboard, or downloaded as "mindmap.png" when the
// clipboard refuses it.
import { useCallback, useState } from "react";
import { copyImageToClipboard, downloadBlob } from "../../frame/platform";
import { toast, useT } from "../../kit";
import type { MindmapLayout } from "./mindmap-layout";
import { mindmapColours, renderMindmapPng } from "./mindmap-png";

export type CopyOutcome = "copied" | "downloaded" | "failed";

/** Puts the picture on the clipboard; when the clipboard refuses, downloads it as "mindmap.png". */
export async function copyOrDownload(png: Promise<Blob>, copy = copyImageToClipboard, download = downloadBlob): Promise<CopyOutcome> {
  if (await copy(png)) return "copied";
  try {
    download(await png, "mindmap.png");
    return "downloaded";
  } catch {
    return "failed";
  }
}

export function useMindmapCopy() {
  const t = useT();
  const [copying, setCopying] = useState(false);
  /** Draws the layout in the colours that apply to `container`, with the AI notice under it. */
  const copy = useCallback(
    async (layout: MindmapLayout, container: Element) => {
      setCopying(true);
      const png = renderMindmapPng(layout, mindmapColours(container), { scale: 2, notice: t("ai.notice.generated") });
      const outcome = await copyOrDownload(png);
      setCopying(false);
      if (outcome === "copied") toast.success(t("voice-ai.mindmap-copied"));
      else if (outcome === "downloaded") toast.error(t("voice-ai.mindmap-copy-failed-download"));
      else toast.error(t("voice-ai.mindmap-copy-failed"));
    },
    [t],
  );
  return { copying, copy };
}
