// The "Developer" section: personal API keys and webhooks for programmatic access.
import { timestampDate } from "@bufbuild/protobuf/wkt";
import { useCallback, useEffect, useState } from "react";
import { i18n } from "../../kit/i18n";
import { openExternal } from "../../frame/platform";
import { useCurrentUser } from "../../frame/session";
import { formatDateTime, toast, useT, ConfirmDialog } from "../../kit";
import type { PersonalAccessToken, UserWebhook } from "../../frame/service/api";
import { userServiceClient } from "../../frame/service/session/clients";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { CreateTokenDialog } from "./CreateTokenDialog";
import { CreateWebhookDialog } from "./CreateWebhookDialog";
import { SAMPLE_PAYLOAD, WEBHOOK_EVENTS, WEBHOOK_HELP_URL } from "./webhook-info";

const when = (ts: PersonalAccessToken["issuedAt"]) => (ts ? formatDateTime(timestampDate(ts), i18n.language) : "");

export function DeveloperSection() {
  const t = useT();
  const user = useCurrentUser();
  const parent = user?.name;
  const [tokens, setTokens] = useState<PersonalAccessToken[]>([]);
  const [webhooks, setWebhooks] = useState<UserWebhook[]>([]);
  const [dialog, setDialog] = useState<"token" | "webhook">();
  const [deleting, setDeleting] = useState<UserWebhook>();

  const loadTokens = useCallback(() => {
    if (!parent) return;
    userServiceClient.listPersonalAccessTokens({ parent }).then(
      (r) => setTokens([...r.personalAccessTokens].sort((a, b) => Number((b.issuedAt?.seconds ?? 0n) - (a.issuedAt?.seconds ?? 0n)))),
      () => undefined,
    );
  }, [parent]);
  const loadWebhooks = useCallback(() => {
    if (!parent) return;
    userServiceClient.listUserWebhooks({ parent }).then(
      (r) => setWebhooks(r.webhooks),
      () => undefined,
    );
  }, [parent]);
  useEffect(() => {
    loadTokens();
    loadWebhooks();
  }, [loadTokens, loadWebhooks]);

  async function deleteToken(name: string) {
    try {
      await userServiceClient.deletePersonalAccessToken({ name });
      toast.success(t("setting.developer-section.key-deleted"));
      loadTokens();
    } catch {
      // silent: the row stays
    }
  }

  async function deleteWebhook(name: string) {
    setDeleting(undefined);
    try {
      await userServiceClient.deleteUserWebhook({ name });
      loadWebhooks();
    } catch {
      // silent: the row stays
    }
  }

  return (
    <SectionFrame>
      <SettingGroup title={t("setting.developer-section.api-keys")}>
        <ul className="setting-list">
          {tokens.map((k) => (
            <li key={k.name} className="setting-row">
              <span className="setting-row-label">
                <span>{k.description || "-"}</span>
                <span className="setting-row-sublabel">
                  {when(k.issuedAt)} · {t("setting.developer-section.expires-at")}{" "}
                  {k.expiresAt ? when(k.expiresAt) : t("setting.developer-section.never")}
                </span>
              </span>
              <button type="button" className="setting-button" data-tone="destructive" onClick={() => void deleteToken(k.name)}>
                {t("common.delete")}
              </button>
            </li>
          ))}
        </ul>
        <button type="button" className="setting-button" onClick={() => setDialog("token")}>
          {t("setting.developer-section.create-key")}
        </button>
      </SettingGroup>
      <SettingGroup title={t("setting.developer-section.webhooks")} description={t("setting.developer-section.webhook-hint")}>
        <dl className="setting-webhook-events">
          {WEBHOOK_EVENTS.map((e) => (
            <div key={e.code}>
              <dt>{t(e.key)}</dt>
              <dd>
                <code>{e.code}</code>
              </dd>
            </div>
          ))}
        </dl>
        <pre className="setting-webhook-sample">{SAMPLE_PAYLOAD}</pre>
        <p className="setting-row-sublabel">{t("setting.developer-section.payload-note")}</p>
        <ul className="setting-list">
          {webhooks.map((w) => (
            <li key={w.name} className="setting-row">
              <span className="setting-row-label">
                <span>{w.displayName || "-"}</span>
                <span className="setting-row-sublabel">{w.url}</span>
              </span>
              <button type="button" className="setting-button" data-tone="destructive" onClick={() => setDeleting(w)}>
                {t("common.delete")}
              </button>
            </li>
          ))}
        </ul>
        <button type="button" className="setting-button" onClick={() => setDialog("webhook")}>
          {t("setting.developer-section.create-webhook")}
        </button>
        <button type="button" className="kit-link-button" onClick={() => openExternal(WEBHOOK_HELP_URL)}>
          {t("setting.developer-section.learn-more")}
        </button>
      </SettingGroup>
      {dialog === "token" && parent && (
        <CreateTokenDialog
          parent={parent}
          onClose={() => {
            setDialog(undefined);
            loadTokens();
          }}
        />
      )}
      {dialog === "webhook" && <CreateWebhookDialog parent={parent} onClose={() => setDialog(undefined)} onCreated={loadWebhooks} />}
      {deleting && (
        <ConfirmDialog
          open
          title={t("setting.developer-section.delete-webhook-confirm", { name: deleting.displayName || deleting.name })}
          destructive
          onClose={() => setDeleting(undefined)}
          onConfirm={() => void deleteWebhook(deleting.name)}
        />
      )}
    </SectionFrame>
  );
}
