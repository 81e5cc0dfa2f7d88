// The `reading-sync` section: the WeRead source (linked, expired or not linked), its sync state and
// actions, automatic syncing, the books, and unlinking.
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { useNavigate } from "react-router";
import { i18n } from "../../kit/i18n";
import type { ReadingSource } from "../../frame/service/api";
import { readingSyncServiceClient } from "../../frame/service/session/clients";
import { errorMessageKey, formatDate, ROUTES, toast, useT, ConfirmDialog } from "../../kit";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { ToggleRow, ValueRow } from "../shell/rows";

const S = "setting.reading-sync-section";
export const PROVIDER = "weread";
export const READING_SOURCES_KEY = ["settings", "reading-sources"] as const;

/** The time of day for today, else the date. */
export function syncedAt(date: Date, now = new Date()): string {
  const today = date.toDateString() === now.toDateString();
  return today ? date.toLocaleTimeString(i18n.language, { hour: "2-digit", minute: "2-digit" }) : formatDate(date, i18n.language);
}

export function ReadingSyncSection() {
  const t = useT();
  const navigate = useNavigate();
  const client = useQueryClient();
  const sources = useQuery({
    queryKey: READING_SOURCES_KEY,
    queryFn: async () => (await readingSyncServiceClient.listReadingSources({})).sources,
  });
  const source = sources.data?.find((s) => s.provider === PROVIDER);
  const [unbinding, setUnbinding] = useState(false);
  const report = (error: unknown, fallback: string) => {
    console.error(`[reading-sync] ${fallback}:`, error);
    toast.error(t(errorMessageKey(error, `${S}.${fallback}`)));
  };
  const replace = (next: ReadingSource) =>
    client.setQueryData<ReadingSource[]>(READING_SOURCES_KEY, (list) => list?.map((s) => (s.name === next.name ? next : s)));

  const autoSync = useMutation({
    mutationFn: (on: boolean) => readingSyncServiceClient.setReadingSourceAutoSync({ name: source!.name, autoSync: on }),
    onSuccess: replace,
    onError: (error) => report(error, "save-failed"),
  });
  const status = useMutation({
    mutationFn: () => readingSyncServiceClient.setReadingSourceStatus({ name: source!.name, status: "active" }),
    onSuccess: replace,
    onError: (error) => report(error, "status-update-failed"),
  });
  const sync = useMutation({
    mutationFn: () => readingSyncServiceClient.triggerReadingSync({ name: source!.name }),
    onSuccess: () => void client.invalidateQueries({ queryKey: READING_SOURCES_KEY }),
    onError: (error) => report(error, "sync-failed"),
  });
  const unbind = useMutation({
    mutationFn: () => readingSyncServiceClient.unbindReadingSource({ name: source!.name }),
    onSuccess: () => {
      toast.success(t(`${S}.unbound`));
      setUnbinding(false);
      void client.invalidateQueries({ queryKey: READING_SOURCES_KEY });
    },
    onError: (error) => report(error, "unbind-failed"),
  });

  const invalid = source?.status === "invalid";
  const paused = source?.status === "paused";
  const linked = source !== undefined && !invalid;
  const lastSync = source?.lastSyncTime ? new Date(Number(source.lastSyncTime.seconds) * 1000) : undefined;
  const autoSyncShown = autoSync.isPending ? autoSync.variables : source?.autoSync;

  return (
    <SectionFrame>
      <SettingGroup>
        <div className="setting-row reading-source">
          <span className="reading-source-icon" aria-hidden="true">
            ☰
          </span>
          <span className="setting-row-label">
            <span>{t(`${S}.weread`)}</span>
            <span className="setting-row-sublabel" data-invalid={invalid || undefined}>
              {invalid ? t(`${S}.key-expired`) : linked ? t(`${S}.linked`) : t(`${S}.not-linked`)}
            </span>
          </span>
          {(!source || invalid) && (
            <button type="button" className="setting-button" data-variant="primary" onClick={() => navigate(ROUTES.WEREAD)}>
              {invalid ? t(`${S}.rebind`) : t(`${S}.link`)}
            </button>
          )}
          {source && (
            <button type="button" className="setting-button" onClick={() => setUnbinding(true)}>
              {t(`${S}.unbind`)}
            </button>
          )}
        </div>
        {linked && (
          <div className="setting-row">
            <span className="setting-row-label">
              <span>{paused ? t(`${S}.paused`) : lastSync ? t(`${S}.synced`, { time: syncedAt(lastSync) }) : t(`${S}.never-synced`)}</span>
            </span>
            {paused ? (
              <button
                type="button"
                className="setting-button"
                data-variant="primary"
                disabled={status.isPending}
                onClick={() => status.mutate()}
              >
                {t(`${S}.resume`)}
              </button>
            ) : (
              <button
                type="button"
                className="setting-button"
                data-variant="primary"
                disabled={sync.isPending}
                onClick={() => sync.mutate()}
              >
                {t(`${S}.sync-now`)}
              </button>
            )}
          </div>
        )}
      </SettingGroup>
      {linked && (
        <SettingGroup>
          <ToggleRow
            label={t(`${S}.auto-sync`)}
            checked={autoSyncShown ?? false}
            disabled={autoSync.isPending}
            onCheckedChange={(on) => autoSync.mutate(on)}
          />
          <ValueRow label={t(`${S}.books`)} onClick={() => navigate(ROUTES.WEREAD)} />
        </SettingGroup>
      )}
      <ConfirmDialog
        open={unbinding}
        destructive
        busy={unbind.isPending}
        title={t(`${S}.unbind-title`)}
        confirmLabel={t(`${S}.unbind`)}
        onClose={() => setUnbinding(false)}
        onConfirm={() => unbind.mutate()}
      />
    </SectionFrame>
  );
}
