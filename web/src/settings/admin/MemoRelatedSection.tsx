// The "memo-related" administration section: public rarid, update-time display, the content
// length limit and the reactions.
import { useState } from "react";
import { InstanceSetting_MemoRelatedSettingSchema } from "../../frame/service/api";
import { toast, useT } from "../../kit";
import { ToggleRow } from "../shell/rows";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { parseContentLengthLimit } from "./instance-values";
import { useSettingDraft } from "./useSettingDraft";

export function MemoRelatedSection() {
  const t = useT();
  const { draft, edit, changed, saving, save } = useSettingDraft(
    InstanceSetting_MemoRelatedSettingSchema,
    "MEMO_RELATED",
    "memoRelatedSetting",
    "Update memo-related settings",
  );
  const [limitText, setLimitText] = useState<string>();
  const [reaction, setReaction] = useState("");

  const commitLimit = () => {
    if (limitText === undefined) return;
    const n = parseContentLengthLimit(limitText);
    setLimitText(undefined);
    if (n === undefined) toast.error(t("setting.memo-related-section.limit-invalid"));
    else edit((d) => void (d.contentLengthLimit = n));
  };
  const addReaction = () => {
    if (!reaction) return;
    edit((d) => void (d.reactions.includes(reaction) || d.reactions.push(reaction)));
    setReaction("");
  };
  const onSave = () => {
    if (draft.reactions.length === 0) return toast.error(t("setting.memo-related-section.reactions-empty"));
    void save();
  };

  return (
    <SectionFrame>
      <SettingGroup>
        <ToggleRow
          label={t("setting.memo-related-section.disallow-public")}
          checked={draft.disallowPublicVisibility}
          onCheckedChange={(v) => edit((d) => void (d.disallowPublicVisibility = v))}
        />
        <ToggleRow
          label={t("setting.memo-related-section.display-update-time")}
          checked={draft.displayWithUpdateTime}
          onCheckedChange={(v) => edit((d) => void (d.displayWithUpdateTime = v))}
        />
        <label className="setting-row">
          <span className="setting-row-label">{t("setting.memo-related-section.content-length")}</span>
          <input
            inputMode="numeric"
            value={limitText ?? String(draft.contentLengthLimit)}
            onChange={(e) => setLimitText(e.target.value)}
            onBlur={commitLimit}
          />
        </label>
      </SettingGroup>
      <SettingGroup title={t("setting.memo-related-section.reactions")}>
        <ul className="setting-chips">
          {draft.reactions.map((r) => (
            <li key={r}>
              {r}
              <button
                type="button"
                aria-label={`${t("common.delete")} ${r}`}
                onClick={() => edit((d) => void (d.reactions = d.reactions.filter((x) => x !== r)))}
              >
                ×
              </button>
            </li>
          ))}
        </ul>
        <input
          value={reaction}
          aria-label={t("setting.memo-related-section.add-reaction")}
          onChange={(e) => setReaction(e.target.value.trim())}
          onKeyDown={(e) => e.key === "Enter" && addReaction()}
        />
        <button type="button" className="setting-button" aria-label={t("setting.memo-related-section.add-reaction")} onClick={addReaction}>
          +
        </button>
      </SettingGroup>
      <button type="button" className="setting-button" data-variant="primary" disabled={!changed || saving} onClick={onSave}>
        {t("common.save")}
      </button>
    </SectionFrame>
  );
}
