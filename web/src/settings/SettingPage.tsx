// The settings page at "/setting": one section at a time, chosen by the query's `section` and `anchor`.
import { useEffect, useState } from "react";
import { useNavigate, useSearchParams } from "react-router";
import { User_Role } from "../frame/service/api";
import { useBreakpoint, PageFrame, useT } from "../kit";
import { useCurrentUser, useInstance } from "../frame/session";
import { SectionBody } from "./shell/section-body";
import { resolveSection, SECTION_ICONS, type ScrollTarget } from "./shell/sections";
import "./settings.css";

export default function Setting() {
  const t = useT();
  const navigate = useNavigate();
  const [query] = useSearchParams();
  const user = useCurrentUser();
  const instance = useInstance();
  const wide = useBreakpoint("md");
  const isAdmin = user?.role === User_Role.ADMIN;
  const { section, scrollTarget: asked } = resolveSection(query.get("section"), query.get("anchor"), isAdmin);
  const [scrollTarget, setScrollTarget] = useState<ScrollTarget>(asked);
  useEffect(() => setScrollTarget(asked), [asked, section]);

  useEffect(() => {
    if (scrollTarget !== "navigation") return;
    const frame = requestAnimationFrame(() => {
      document.getElementById("navigation-settings")?.scrollIntoView({ block: "start" });
      setScrollTarget(undefined);
    });
    return () => cancelAnimationFrame(frame);
  }, [scrollTarget]);

  const { fetchSetting } = instance;
  useEffect(() => {
    if (!isAdmin) return;
    for (const key of ["MEMO_RELATED", "STORAGE"] as const) {
      fetchSetting(key).catch((e: unknown) => console.error(`[settings] loading the instance setting ${key} failed:`, e));
    }
  }, [isAdmin, fetchSetting]);

  return (
    <PageFrame>
      <div className="setting-page">
        {wide && (
          <header className="setting-page-header">
            <button type="button" className="setting-back" aria-label={t("common.back")} onClick={() => navigate(-1)}>
              ‹
            </button>
            <div>
              <h1 className="setting-page-title">{t("common.settings")}</h1>
              <p className="setting-page-version">
                {t("setting.version")}: v{instance.profile.version}
              </p>
            </div>
          </header>
        )}
        {wide && <hr className="setting-rule" />}
        {wide && (
          <h2 className="setting-page-section">
            <span aria-hidden="true">{SECTION_ICONS[section]}</span> {t(`setting.${section}`)}
          </h2>
        )}
        <SectionBody
          section={section}
          scrollToAppLock={section === "my-account" && scrollTarget === "app-lock"}
          onScrolledToAppLock={() => setScrollTarget(undefined)}
        />
      </div>
    </PageFrame>
  );
}
