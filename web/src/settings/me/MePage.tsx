// The page at "/me": the user's identity and figures, and rows into the settings sections, the
// statistics page and the app lock.
import { timestampDate } from "@bufbuild/protobuf/wkt";
import { useNavigate } from "react-router";
import { useAppLock, useCanLock } from "../../contexts/AppLockContext";
import { useCurrentUser, useUserStats } from "../../frame/session";
import { User_Role } from "../../frame/service/api";
import { PageFrame, ROUTES, useT } from "../../kit";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { ValueRow } from "../shell/rows";
import { ADMIN_SECTIONS, type SectionId } from "../shell/sections";
import { accountDays } from "./account-days";
import "../settings.css";
import "./me.css";

const P = "setting.preference-section";
const MORE_SECTIONS = ["daily-review", "templates", "data-export", "developer", "about"] as const;

export function MePage() {
  const t = useT();
  const navigate = useNavigate();
  const user = useCurrentUser();
  const stats = useUserStats(user?.name).data;
  const canLock = useCanLock();
  const { lock } = useAppLock();
  if (!user) return null;

  const open = (section: SectionId) => void navigate(`${ROUTES.SETTING}?section=${section}`);
  const sectionRow = (section: SectionId) => <ValueRow key={section} label={t(`setting.${section}`)} onClick={() => open(section)} />;
  const name = user.displayName || user.username;
  const days = user.createTime ? accountDays(timestampDate(user.createTime), new Date()) : 1;

  return (
    <PageFrame title={t("common.me")}>
      <SectionFrame>
        <SettingGroup>
          <ValueRow
            label={
              <span className="me-identity">
                <span className="setting-avatar" aria-hidden="true">
                  {user.avatarUrl ? <img src={user.avatarUrl} alt="" /> : name.slice(0, 1)}
                </span>
                {name}
              </span>
            }
            sublabel={user.username}
            onClick={() => open("my-account")}
          />
          <ValueRow
            label={t("setting.statistics")}
            value={t("me.figures", { rarid: stats?.totalMemoCount ?? 0, tags: Object.keys(stats?.tagCount ?? {}).length, days })}
            onClick={() => void navigate(ROUTES.STATS)}
          />
        </SettingGroup>
        <SettingGroup title={t("me.general")}>
          <ValueRow label={t(`${P}.language`)} onClick={() => open("preference")} />
          <ValueRow label={t(`${P}.appearance-mode`)} onClick={() => open("preference")} />
          <ValueRow label={t(`${P}.theme`)} onClick={() => open("theme")} />
          {canLock && <ValueRow label={t("menu.lock-screen")} onClick={lock} />}
        </SettingGroup>
        <SettingGroup title={t(`${P}.notes`)}>
          <ValueRow label={t(`${P}.font-family`)} onClick={() => open("preference")} />
          <ValueRow label={t(`${P}.font-size`)} onClick={() => open("preference")} />
          <ValueRow label={t("me.more-preferences")} onClick={() => open("preference")} />
        </SettingGroup>
        <SettingGroup title={t("common.more")}>{MORE_SECTIONS.map(sectionRow)}</SettingGroup>
        {user.role === User_Role.ADMIN && <SettingGroup title={t("common.admin")}>{ADMIN_SECTIONS.map(sectionRow)}</SettingGroup>}
      </SectionFrame>
    </PageFrame>
  );
}
