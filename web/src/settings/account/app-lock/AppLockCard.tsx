// The app-lock card of the account section: whether this device has a PIN, and the rows that set,
// change or remove it.
import { useState } from "react";
import "./app-lock.css";
import { useAppLock } from "../../../contexts/AppLockContext";
import { useT } from "../../../kit";
import { SettingGroup } from "../../shell/SettingGroup";
import { ValueRow } from "../../shell/rows";
import { PinDialog, type PinMode } from "./PinDialog";

const S = "setting.app-lock-section";

export function AppLockCard() {
  const t = useT();
  const { hydrated, phase } = useAppLock();
  const configured = hydrated && phase !== "unconfigured";
  const [mode, setMode] = useState<PinMode>();
  return (
    <SettingGroup title={t(`${S}.title`)}>
      <ValueRow
        label={t(`${S}.pin-lock`)}
        value={configured ? t(`${S}.pin-set`) : <span className="setting-row-highlight">{t(`${S}.pin-not-set`)}</span>}
        onClick={() => setMode(configured ? "change" : "set")}
      />
      {configured && (
        <ValueRow label={t(`${S}.remove`)} sublabel={t(`${S}.remove-desc`)} tone="destructive" onClick={() => setMode("remove")} />
      )}
      {mode && <PinDialog key={mode} mode={mode} onClose={() => setMode(undefined)} />}
    </SettingGroup>
  );
}
