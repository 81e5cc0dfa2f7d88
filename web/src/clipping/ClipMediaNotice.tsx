// The media notice of a clipped article: how many images and videos still point at the page's own
// addresses, and a retry that asks the service to copy them again.
import { useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { showToast, Spinner, useT } from "../kit";
import { memoKeys } from "../notes";
import { canRetryMedia, memoIdOf, type ClipMediaNotice as Notice } from "./clip-media";
import { useLinkClipCapture } from "./useLinkClipCapture";

export interface ClipMediaNoticeProps {
  notice: Notice;
  memoName: string;
  articleUrl: string;
}

export function ClipMediaNotice({ notice, memoName, articleUrl }: ClipMediaNoticeProps) {
  const t = useT();
  const queryClient = useQueryClient();
  const [expanded, setExpanded] = useState(false);
  const retry = useLinkClipCapture({
    onResult() {
      void queryClient.invalidateQueries({ queryKey: memoKeys.detail(memoName) });
      void queryClient.invalidateQueries({ queryKey: memoKeys.lists() });
      showToast(t("editor.clip-panel.media-retry-started"), "success");
    },
    onError(code) {
      showToast(t(code === "login_required" ? "editor.clip-panel.login-required" : "clip-link.failed"), "error");
    },
  });
  const counts = [
    ...(notice.imageCount > 0 ? [t("editor.clip-panel.media-notice-images", { count: notice.imageCount })] : []),
    ...(notice.videoCount > 0 ? [t("editor.clip-panel.media-notice-videos", { count: notice.videoCount })] : []),
  ].join(t("clip-link.count-separator"));

  return (
    <div className="clip-media-notice" role="status">
      <button type="button" className="clip-media-notice-toggle" aria-expanded={expanded} onClick={() => setExpanded((e) => !e)}>
        ⚠ {counts}
      </button>
      {expanded && (
        <div className="clip-media-notice-detail">
          <p>{t("editor.clip-panel.media-notice-detail")}</p>
          {canRetryMedia(notice, memoName, articleUrl) && (
            <button
              type="button"
              className="clip-media-retry"
              disabled={retry.busy}
              onClick={() => void retry.capture({ url: articleUrl, memoId: memoIdOf(memoName), mode: "page" })}
            >
              {retry.busy ? (
                <>
                  <Spinner size="sm" /> {t("editor.clip-panel.media-retrying")}
                </>
              ) : (
                t("editor.clip-panel.media-retry")
              )}
            </button>
          )}
        </div>
      )}
    </div>
  );
}
