// The "Web Clipper" section: pair a browser extension with its code and disconnect paired browsers.
import { useEffect, useRef, useState } from "react";
import { serverChineseMessage, toast, useT } from "../../kit";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { disconnectClipBrowser, listClipBrowsers, pairClipBrowser, type ClipBrowser } from "./clip-browsers";

export function WebClipSection() {
  const t = useT();
  const [browsers, setBrowsers] = useState<ClipBrowser[]>();
  const [code, setCode] = useState("");
  const [pairing, setPairing] = useState(false);
  const [removing, setRemoving] = useState<string>();
  const removingRef = useRef<string | undefined>(undefined);

  const reload = () => listClipBrowsers().then(setBrowsers, () => setBrowsers([]));
  useEffect(() => void reload(), []);

  async function pair() {
    if (!code.trim() || pairing) return;
    setPairing(true);
    try {
      await pairClipBrowser(code);
      toast.success(t("setting.web-clip-section.connected"));
      setCode("");
      await reload();
    } catch (e) {
      toast.error(serverChineseMessage(e) ?? t("setting.web-clip-section.pair-failed"));
    } finally {
      setPairing(false);
    }
  }

  async function disconnect(id: string) {
    if (removingRef.current) return;
    removingRef.current = id;
    setRemoving(id);
    try {
      await disconnectClipBrowser(id);
      setBrowsers((list) => list?.filter((b) => b.id !== id));
      toast.success(t("setting.web-clip-section.disconnected"));
    } catch (e) {
      toast.error(serverChineseMessage(e) ?? t("setting.web-clip-section.disconnect-failed"));
    } finally {
      removingRef.current = undefined;
      setRemoving(undefined);
    }
  }

  return (
    <SectionFrame>
      <SettingGroup title={t("setting.web-clip-section.pair")}>
        <form
          className="setting-row"
          onSubmit={(e) => {
            e.preventDefault();
            void pair();
          }}
        >
          <input
            className="setting-clip-code"
            value={code}
            onChange={(e) => setCode(e.target.value)}
            placeholder={t("setting.web-clip-section.code-placeholder")}
            aria-label={t("setting.web-clip-section.code-placeholder")}
            spellCheck={false}
            autoComplete="off"
            style={{ textTransform: "uppercase", fontFamily: "monospace", letterSpacing: "0.2em" }}
          />
          <button type="submit" className="setting-button" data-variant="primary" disabled={!code.trim() || pairing}>
            {pairing && <span className="kit-spinner" aria-hidden="true" />}
            {pairing ? t("setting.web-clip-section.connecting") : t("setting.web-clip-section.connect")}
          </button>
        </form>
      </SettingGroup>
      <SettingGroup title={t("setting.web-clip-section.browsers")}>
        {browsers === undefined ? (
          <p className="setting-row">
            <span className="kit-spinner" aria-hidden="true" /> {t("setting.web-clip-section.loading")}
          </p>
        ) : browsers.length === 0 ? (
          <p className="setting-row">{t("setting.web-clip-section.empty")}</p>
        ) : (
          <ul className="setting-list">
            {browsers.map((b) => (
              <li key={b.id} className="setting-row">
                <span className="setting-row-label">
                  <span>{b.name}</span>
                  <span className="setting-row-sublabel">
                    {b.lastUsedAt
                      ? t("setting.web-clip-section.last-used", { date: new Date(b.lastUsedAt * 1000).toLocaleDateString() })
                      : t("setting.web-clip-section.not-used")}
                  </span>
                </span>
                <button type="button" className="setting-button" disabled={removing === b.id} onClick={() => void disconnect(b.id)}>
                  {removing === b.id && <span className="kit-spinner" aria-hidden="true" />}
                  {t("setting.web-clip-section.disconnect")}
                </button>
              </li>
            ))}
          </ul>
        )}
      </SettingGroup>
    </SectionFrame>
  );
}
