// The "system" administration section: the server's name and icon, the additional style and
// script, the sign-up and sign-in switches and the first day of the week.
import { create } from "@bufbuild/protobuf";
import { useEffect, useState } from "react";
import { useInstance } from "../../frame/session";
import { useT } from "../../kit";
import { InstanceSetting_GeneralSetting_CustomProfileSchema, InstanceSetting_GeneralSettingSchema } from "../../frame/service/api";
import { identityProviderServiceClient } from "../../frame/service/session/clients";
import { ToggleRow, ValueRow } from "../shell/rows";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { SettingChoiceSheet } from "../shell/SettingChoiceSheet";
import { CustomProfileDialog } from "./CustomProfileDialog";
import { useSettingDraft } from "./useSettingDraft";

type Flag = "disallowUserRegistration" | "disallowPasswordAuth" | "disallowChangeUsername" | "disallowChangeNickname";
const FLAGS: [Flag, string][] = [
  ["disallowUserRegistration", "setting.system-section.disallow-registration"],
  ["disallowPasswordAuth", "setting.system-section.disallow-password"],
  ["disallowChangeUsername", "setting.system-section.disallow-username"],
  ["disallowChangeNickname", "setting.system-section.disallow-nickname"],
];
const WEEK_START = [
  [-1, "setting.system-section.saturday"],
  [0, "setting.system-section.sunday"],
  [1, "setting.system-section.monday"],
] as const;

/** Whether a switch may be used: registration and password sign-in are fixed on a demo; password sign-in goes off only with an identity provider. */
export function flagDisabled(flag: Flag, on: boolean, demo: boolean, providers: number): boolean {
  if (flag === "disallowUserRegistration") return demo;
  if (flag === "disallowPasswordAuth") return demo || (providers === 0 && !on);
  return false;
}

export function SystemSection() {
  const t = useT();
  const instance = useInstance();
  const { draft, edit, changed, saving, save } = useSettingDraft(
    InstanceSetting_GeneralSettingSchema,
    "GENERAL",
    "generalSetting",
    "Update general settings",
  );
  const [providers, setProviders] = useState<number>(0);
  const [sheet, setSheet] = useState(false);
  const [profileOpen, setProfileOpen] = useState(false);
  const { fetchSetting } = instance;
  useEffect(() => {
    // the start-up copy may be old: edit the service's current one
    fetchSetting("GENERAL").catch((e: unknown) => console.error("[settings] loading the general instance setting failed:", e));
  }, [fetchSetting]);
  useEffect(() => {
    identityProviderServiceClient.listIdentityProviders({}).then(
      (r) => setProviders(r.identityProviders.length),
      () => undefined,
    );
  }, []);
  const demo = instance.profile.demo;

  return (
    <SectionFrame>
      <SettingGroup title={t("setting.system-section.basic")}>
        <ValueRow
          label={t("setting.system-section.server-name")}
          value={draft.customProfile?.title || "quilvane"}
          onClick={() => setProfileOpen(true)}
        />
      </SettingGroup>
      <SettingGroup>
        <label className="setting-field">
          {t("setting.system-section.additional-style")}
          <textarea
            className="setting-code"
            value={draft.additionalStyle}
            onChange={(e) => edit((d) => void (d.additionalStyle = e.target.value))}
          />
        </label>
        <label className="setting-field">
          {t("setting.system-section.additional-script")}
          <textarea
            className="setting-code"
            value={draft.additionalScript}
            onChange={(e) => edit((d) => void (d.additionalScript = e.target.value))}
          />
        </label>
      </SettingGroup>
      <SettingGroup>
        {FLAGS.map(([flag, key]) => (
          <ToggleRow
            key={flag}
            label={t(key)}
            checked={draft[flag]}
            disabled={flagDisabled(flag, draft[flag], demo, providers)}
            onCheckedChange={(v) => edit((d) => void (d[flag] = v))}
          />
        ))}
        <ValueRow
          label={t("setting.system-section.week-start")}
          value={t(WEEK_START.find(([v]) => v === draft.weekStartDayOffset)?.[1] ?? "setting.system-section.sunday")}
          onClick={() => setSheet(true)}
        />
      </SettingGroup>
      <button type="button" className="setting-button" data-variant="primary" disabled={!changed || saving} onClick={() => void save()}>
        {t("common.save")}
      </button>
      <SettingChoiceSheet
        open={sheet}
        onOpenChange={setSheet}
        title={t("setting.system-section.week-start")}
        options={WEEK_START.map(([v, key]) => ({ value: String(v), label: t(key) }))}
        value={String(draft.weekStartDayOffset)}
        onSelect={(v) => edit((d) => void (d.weekStartDayOffset = Number(v)))}
      />
      {profileOpen && (
        <CustomProfileDialog
          profile={draft.customProfile ?? create(InstanceSetting_GeneralSetting_CustomProfileSchema)}
          general={draft}
          onClose={() => setProfileOpen(false)}
        />
      )}
    </SectionFrame>
  );
}
