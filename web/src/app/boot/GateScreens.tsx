// The screens of the two gates. The web-view gate's screen carries its own styles, so it works
// without the main style sheet.
import { t } from "../../kit/text";
import { MIN_CHROMIUM_MAJOR } from "./gates";

const dark = typeof matchMedia === "function" && matchMedia("(prefers-color-scheme: dark)").matches;

export function WebViewTooOldScreen({ version }: { version?: number }) {
  return (
    <div
      style={{
        minHeight: "100vh",
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        padding: 16,
        background: dark ? "#06070a" : "#f5f7fa",
        fontFamily: "system-ui, sans-serif",
      }}
    >
      <div
        style={{
          maxWidth: 380,
          width: "100%",
          borderRadius: 16,
          padding: 24,
          background: dark ? "#16181c" : "#fff",
          color: dark ? "#e9ebef" : "#0e0d0c",
          boxShadow: "0 10px 30px rgb(0 0 0 / 0.12)",
        }}
      >
        <h1 style={{ fontSize: 18, margin: "0 0 8px" }}>{t("webview-too-old.title")}</h1>
        <p>{t("webview-too-old.summary", { version: version ?? "n/a", min: MIN_CHROMIUM_MAJOR })}</p>
        <p>{t("webview-too-old.how-to-update")}</p>
        <button
          type="button"
          onClick={() => window.location.reload()}
          style={{ width: "100%", minHeight: 44, border: 0, borderRadius: 10, background: "#b92122", color: "#fff", fontSize: 15 }}
        >
          {t("webview-too-old.retry")}
        </button>
      </div>
    </div>
  );
}

export function PrivacyConsentScreen({ onAgree, onDecline }: { onAgree(): void; onDecline(): void }) {
  return (
    <div className="boot-consent">
      <h1>{t("privacy-consent.title")}</h1>
      <p>{t("privacy-consent.summary")}</p>
      <button type="button" onClick={onAgree}>
        {t("privacy-consent.agree")}
      </button>
      <button type="button" onClick={onDecline}>
        {t("privacy-consent.decline")}
      </button>
    </div>
  );
}
