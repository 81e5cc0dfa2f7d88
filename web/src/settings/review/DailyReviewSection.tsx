// The `daily-review` section: which notes the review draws from, how many, and its daily reminder.
import { useEffect, useRef, useState } from "react";
import { useCurrentUser, useTagCounts } from "../../frame/session";
import { readStored, removeStored, Dialog, toast, useT } from "../../kit";
import { SettingChoiceSheet } from "../shell/SettingChoiceSheet";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { TimeDialog } from "../shell/TimeDialog";
import { ToggleRow, ValueRow } from "../shell/rows";
import { usePreferenceController } from "../preference/usePreferenceController";
import { usePreferenceWriter } from "../preference/usePreferenceWriter";
import { DISPOSITIONS, normalizeReminderTime } from "../preference/values";
import {
  LEGACY_REVIEW_KEYS,
  MAX_DAILY_GOAL,
  normalizeTags,
  REVIEW_RANGES,
  REVIEW_SCOPES,
  reviewPrefs,
  sameTags,
  storedScope,
  type ReviewScope,
} from "./review-prefs";
import { TagPicker } from "./TagPicker";

const R = "setting.daily-review-section";
const CONTEXT = "Update review prefs";
const withTags = (scope: ReviewScope) => scope === "include" || scope === "exclude";

/** Writes what older builds kept in local storage to the account once, then forgets it. */
function useLegacyMigration() {
  const { write } = usePreferenceWriter();
  const user = useCurrentUser()?.name;
  const done = useRef(false);
  useEffect(() => {
    if (done.current || !user) return;
    done.current = true;
    const goal = Number(readStored(LEGACY_REVIEW_KEYS.dailyGoal) ?? Number.NaN);
    const disposition = readStored(LEGACY_REVIEW_KEYS.disposition) ?? "";
    const patch = {
      ...(Number.isFinite(goal) ? { reviewDailyGoal: Math.trunc(goal) } : {}),
      ...(DISPOSITIONS.includes(disposition as "keep") ? { reviewLuhmannDisposition: disposition } : {}),
    };
    const mask = Object.keys(patch).map((f) => (f === "reviewDailyGoal" ? "review_daily_goal" : "review_luhmann_disposition"));
    if (mask.length === 0) return;
    void write("reviewMigration", patch, mask, { context: "Migrate review prefs" }).then((ok) => {
      if (ok) for (const key of Object.values(LEGACY_REVIEW_KEYS)) removeStored(key);
    });
  }, [write, user]);
}

export function DailyReviewSection() {
  const t = useT();
  const c = usePreferenceController();
  const counts = useTagCounts(true).data ?? {};
  const prefs = reviewPrefs(c.setting);
  const [picking, setPicking] = useState<ReviewScope>();
  const [goalDraft, setGoalDraft] = useState<number>();
  useLegacyMigration();
  const saved = (key: string) => c.savedKey === key;

  const chooseScope = (scope: ReviewScope) => {
    if (withTags(scope) && !withTags(prefs.scope)) return setPicking(scope);
    if (withTags(scope)) return void c.change({ reviewScope: scope }, { context: CONTEXT });
    void c.change({ reviewScope: storedScope(scope) }, { context: CONTEXT });
  };

  const closePicker = (chosen: string[]) => {
    const scope = picking ?? prefs.scope;
    setPicking(undefined);
    const tags = normalizeTags(chosen);
    if (tags.length === 0) {
      toast.info(t(`${R}.no-tags-back-to-all`));
      if (prefs.scope !== "all" || prefs.tags.length > 0) void c.change({ reviewScope: "", reviewTags: [] }, { context: CONTEXT });
      return;
    }
    if (scope === prefs.scope && sameTags(tags, prefs.tags)) return;
    void c.change({ reviewScope: scope, reviewTags: tags }, { context: CONTEXT });
  };

  return (
    <SectionFrame>
      <SettingGroup title={t(`${R}.source`)} description={t(`${R}.scope-note`)}>
        <ValueRow
          label={t(`${R}.scope`)}
          value={t(`${R}.scope-option.${prefs.scope}`)}
          saved={saved("reviewScope")}
          onClick={() => c.openSheet("scope")}
        />
        {withTags(prefs.scope) && (
          <ValueRow
            label={t(`${R}.tags`)}
            value={prefs.tags.length ? prefs.tags.join(t(`${R}.tag-separator`)) : t("common.none")}
            onClick={() => setPicking(prefs.scope)}
          />
        )}
        <ValueRow
          label={t(`${R}.range`)}
          value={t(`${R}.range-option.${prefs.rangeDays}`)}
          saved={saved("reviewRangeDays")}
          onClick={() => c.openSheet("range")}
        />
        <ValueRow
          label={t(`${R}.daily-goal`)}
          value={t(`${R}.cards`, { count: prefs.dailyGoal })}
          saved={saved("reviewDailyGoal")}
          onClick={() => setGoalDraft(prefs.dailyGoal)}
        />
      </SettingGroup>
      <SettingGroup title={t(`${R}.reminder`)}>
        <ToggleRow
          label={t(`${R}.reminder-enabled`)}
          checked={prefs.reminderEnabled}
          saved={saved("reviewReminderEnabled")}
          onCheckedChange={(on) => void c.change({ reviewReminderEnabled: on }, { context: CONTEXT })}
        />
        <ValueRow
          label={t(`${R}.reminder-time`)}
          value={prefs.reminderTime}
          disabled={!prefs.reminderEnabled}
          saved={saved("reviewReminderTime")}
          onClick={() => c.openSheet("time")}
        />
      </SettingGroup>

      <SettingChoiceSheet
        open={c.sheet === "scope"}
        onOpenChange={(o) => !o && c.closeSheet()}
        title={t(`${R}.scope`)}
        description={t(`${R}.scope-note`)}
        options={REVIEW_SCOPES.map((s) => ({ value: s, label: t(`${R}.scope-option.${s}`) }))}
        value={prefs.scope}
        onSelect={chooseScope}
      />
      <SettingChoiceSheet
        open={c.sheet === "range"}
        onOpenChange={(o) => !o && c.closeSheet()}
        title={t(`${R}.range`)}
        options={REVIEW_RANGES.map((d) => ({ value: String(d), label: t(`${R}.range-option.${d}`) }))}
        value={String(prefs.rangeDays)}
        onSelect={(v) => void c.change({ reviewRangeDays: Number(v) }, { context: CONTEXT })}
      />
      <TimeDialog
        open={c.sheet === "time"}
        title={t(`${R}.reminder-time`)}
        value={prefs.reminderTime}
        onClose={c.closeSheet}
        onCommit={(v) => void c.change({ reviewReminderTime: normalizeReminderTime(v, "09:00") }, { context: CONTEXT })}
      />
      {picking && <TagPicker open counts={counts} initial={picking === prefs.scope ? prefs.tags : []} onClose={closePicker} />}
      <Dialog open={goalDraft !== undefined} onClose={() => setGoalDraft(undefined)} title={t(`${R}.daily-goal`)}>
        <div className="setting-stepper">
          <button
            type="button"
            className="setting-button"
            aria-label="−"
            disabled={(goalDraft ?? 1) <= 1}
            onClick={() => setGoalDraft((g) => Math.max(1, (g ?? 1) - 1))}
          >
            −
          </button>
          <output className="setting-stepper-value">{goalDraft}</output>
          <button
            type="button"
            className="setting-button"
            aria-label="+"
            disabled={(goalDraft ?? 1) >= MAX_DAILY_GOAL}
            onClick={() => setGoalDraft((g) => Math.min(MAX_DAILY_GOAL, (g ?? 1) + 1))}
          >
            +
          </button>
        </div>
        <div className="setting-dialog-actions">
          <button
            type="button"
            className="setting-button"
            data-variant="primary"
            onClick={() => {
              if (goalDraft !== undefined) void c.change({ reviewDailyGoal: goalDraft }, { context: CONTEXT });
              setGoalDraft(undefined);
            }}
          >
            {t("common.done")}
          </button>
        </div>
      </Dialog>
    </SectionFrame>
  );
}
