// The desktop clip dialog: an address, a preview of what the service read, then the save. When the
// service answers that a page of a client-capture site needs a sign-in, the page is captured natively
// once and sent again with its HTML; when that fails too, the link alone can be saved.
import { useEffect, useRef, useState } from "react";
import { clipCapture, type ClipError } from "../frame/native";
import { clientPlatform } from "../frame/platform";
import type { CapturePreview, Memo as ServiceMemo } from "../frame/service/api";
import { AdaptiveDialog, showToast, Spinner, useT } from "../kit";
import { showClipWarnings } from "./clip-warnings";
import { extractUrlFromText, isClipAddress } from "./extract-url";
import { needsClientCapture, unsupportedClipSite, unsupportedClipSiteLabels } from "./hosts";
import { useLinkClipCapture, type ClipErrorExtra, type ClipMode } from "./useLinkClipCapture";

export interface ClipLinkDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  onCaptured(memo: ServiceMemo): void;
  mode?: ClipMode;
  selectionHtml?: string;
}

const PREVIEW_UNITS = 280;

interface LastRequest {
  address: string;
  preview: boolean;
}

/** The card's excerpt: the summary, else the content, trimmed, at most 280 UTF-16 code units. */
export const previewExcerpt = (p: CapturePreview) => (p.summary || p.content).trim().slice(0, PREVIEW_UNITS);

/** The toast key of a failure the service or the driver reported (not the native capture's). */
function failureKey(code: string, extra: ClipErrorExtra): string {
  if (code === "content_too_long" && extra.maxRunes) return "editor.clip-panel.too-long";
  if (code === "page_too_large") return "editor.clip-panel.too-large";
  if (code === "capture_timeout") return "editor.clip-panel.timeout";
  if (code === "capture_in_progress") return "clip-link.processing";
  return "clip-link.failed";
}

/** The toast key of a native capture's rejection, and whether the link alone is offered. */
function nativeFailure(code: unknown): { key: string; linkOnly: boolean } {
  if (code === "login_required" || code === "verification_required") return { key: "editor.clip-panel.login-required", linkOnly: true };
  if (code === "dom_timeout") return { key: "editor.clip-panel.timeout", linkOnly: false };
  return { key: "clip-link.failed", linkOnly: false };
}

export function ClipLinkDialog({ open, onOpenChange, onCaptured, mode = "page", selectionHtml }: ClipLinkDialogProps) {
  const t = useT();
  const [input, setInput] = useState("");
  const [preview, setPreview] = useState<CapturePreview | null>(null);
  const [linkOnly, setLinkOnly] = useState<string | null>(null);
  const [nativeRunning, setNativeRunning] = useState(false);
  const captured = useRef<{ address: string; html: string } | null>(null);
  const started = useRef<string | null>(null);
  const last = useRef<LastRequest | null>(null);
  const generation = useRef(0);
  const close = () => onOpenChange(false);

  const driver = useLinkClipCapture({
    onPreview: setPreview,
    onResult(memo, result) {
      setPreview(null);
      showClipWarnings(result.warnings, t);
      setLinkOnly(null);
      onCaptured(memo);
      close();
    },
    onError(code, extra) {
      setPreview(null);
      if (code === "login_required") return void loginRequired();
      showToast(t(failureKey(code, extra), { max: extra.maxRunes }), "error");
    },
  });
  const busy = driver.busy || nativeRunning;

  // Opening starts afresh; closing makes every later answer void.
  useEffect(() => {
    generation.current += 1;
    setNativeRunning(false);
    if (!open) return driver.cancel();
    setInput("");
    setPreview(null);
    setLinkOnly(null);
    captured.current = started.current = last.current = null;
    // eslint-disable-next-line react-hooks/exhaustive-deps -- on opening and closing only
  }, [open]);

  async function loginRequired() {
    const request = last.current;
    const address = request?.address ?? input.trim();
    if (!request || clientPlatform !== "desktop" || mode !== "page" || !needsClientCapture(address) || started.current === address) {
      showToast(t("editor.clip-panel.login-required"), "error");
      setLinkOnly(address);
      return;
    }
    started.current = address;
    const mine = generation.current;
    setNativeRunning(true);
    try {
      const page = await clipCapture(address);
      if (generation.current !== mine) return;
      captured.current = { address, html: page.html };
      last.current = { address, preview: request.preview };
      setNativeRunning(false);
      void driver.capture({ url: address, mode, selectionHtml, clientHtml: page.html, preview: request.preview });
    } catch (rejection) {
      if (generation.current !== mine) return;
      setNativeRunning(false);
      const failure = nativeFailure((rejection as Partial<ClipError> | null)?.code);
      showToast(t(failure.key), "error");
      if (failure.linkOnly) setLinkOnly(address);
    }
  }

  const valid = isClipAddress(input);
  /** A preview request while no preview is shown, the saving request once one is. */
  function send(withPreview = preview === null) {
    if (busy || !valid) return;
    setLinkOnly(null);
    const address = input.trim();
    started.current = null;
    last.current = { address, preview: withPreview };
    const clientHtml = captured.current?.address === address ? captured.current.html : undefined;
    void driver.capture({ url: address, mode, selectionHtml, clientHtml, preview: withPreview });
  }

  function saveLinkOnly() {
    if (!linkOnly) return;
    const address = linkOnly;
    setLinkOnly(null);
    setPreview(null);
    last.current = { address, preview: false };
    void driver.capture({ url: address, mode: "link", preview: false });
  }

  const unsupported = valid && !preview ? unsupportedClipSite(input) : undefined;
  const submitLabel = busy ? (
    <>
      <Spinner /> {t(preview ? "editor.saving" : "clip-link.parsing")}
    </>
  ) : (
    t(preview ? "common.save" : "clip-link.submit")
  );

  return (
    <AdaptiveDialog open={open} onClose={close} title={t("quick-create.clip")} className="clip-link-dialog">
      {preview ? (
        <div className="clip-link-preview" data-testid="clip-preview">
          <p className="clip-link-preview-title">{preview.title || preview.resolvedUrl || input.trim()}</p>
          {preview.siteName && <p className="clip-link-preview-site">{preview.siteName}</p>}
          <p className="clip-link-preview-excerpt">{previewExcerpt(preview)}</p>
        </div>
      ) : (
        <>
          <textarea
            className="clip-link-input"
            rows={2}
            placeholder="https://…"
            value={input}
            disabled={busy}
            aria-label={t("editor.clip-panel.url")}
            onChange={(e) => setInput(extractUrlFromText(e.target.value) ?? e.target.value.replace(/\s+/g, ""))}
            onKeyDown={(e) => {
              if (e.key !== "Enter") return;
              e.preventDefault();
              send();
            }}
          />
          {unsupported ? (
            <p className="clip-link-hint" data-alert>
              ⚠ {t("clip-link.unsupported-host", { site: t(`clip-link.site.${unsupported.id}`) })}
            </p>
          ) : (
            <div className="clip-link-hint">
              <p>{t("clip-link.supported")}</p>
              <p>
                {t("clip-link.unsupported", {
                  sites: unsupportedClipSiteLabels(t("clip-link.site-separator"), (id) => t(`clip-link.site.${id}`)),
                })}
              </p>
            </div>
          )}
          {linkOnly && (
            <div className="clip-link-only" role="alert">
              <p>{t("editor.clip-panel.login-required-hint")}</p>
              <button type="button" disabled={busy} onClick={saveLinkOnly}>
                {t("editor.clip-panel.link-only")}
              </button>
            </div>
          )}
        </>
      )}
      <footer className="clip-link-actions">
        <button type="button" className="clip-link-cancel" disabled={busy} onClick={close}>
          {t("common.cancel")}
        </button>
        <button
          type="button"
          className="clip-link-submit"
          data-reserve={t("clip-link.parsing")}
          disabled={!valid || busy}
          onClick={() => send()}
        >
          {submitLabel}
        </button>
      </footer>
    </AdaptiveDialog>
  );
}
