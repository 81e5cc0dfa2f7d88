// The "sso" administration section: the identity providers users may sign in with.
import { useEffect, useState } from "react";
import { openExternal } from "../../../frame/platform";
import { reportError, toast, useT, ConfirmDialog } from "../../../kit";
import { IdentityProvider_Type as Type, type IdentityProvider } from "../../../frame/service/api";
import { identityProviderServiceClient } from "../../../frame/service/session/clients";
import { SectionFrame, SettingGroup } from "../../shell/SettingGroup";
import { ProviderDialog } from "./ProviderDialog";
import { SSO_HELP_URL } from "./provider-form";

export function SsoSection() {
  const t = useT();
  const [providers, setProviders] = useState<IdentityProvider[]>([]);
  const [editing, setEditing] = useState<IdentityProvider | "new">();
  const [deleting, setDeleting] = useState<IdentityProvider>();

  const reload = () =>
    identityProviderServiceClient.listIdentityProviders({}).then(
      (r) => setProviders(r.identityProviders),
      (e) => reportError(e, toast.error),
    );
  useEffect(() => void reload(), []);

  async function remove(provider: IdentityProvider) {
    try {
      await identityProviderServiceClient.deleteIdentityProvider({ name: provider.name });
    } catch (e) {
      reportError(e, toast.error, { context: "Delete identity provider" });
    }
    setDeleting(undefined);
    await reload();
  }

  return (
    <SectionFrame
      title={t("setting.sso")}
      actions={
        <>
          <button type="button" className="kit-link-button" onClick={() => openExternal(SSO_HELP_URL)}>
            {t("setting.sso-section.help")}
          </button>
          <button type="button" className="setting-button" onClick={() => setEditing("new")}>
            {t("setting.sso-section.create")}
          </button>
        </>
      }
    >
      <SettingGroup>
        <table className="setting-table">
          <thead>
            <tr>
              <th>{t("setting.sso-section.name")}</th>
              <th>{t("setting.sso-section.type")}</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {providers.map((provider) => (
              <tr key={provider.name}>
                <td>{provider.title}</td>
                <td>{provider.type === Type.WECHAT ? "WECHAT" : "OAUTH2"}</td>
                <td>
                  <button
                    type="button"
                    className="kit-link-button"
                    aria-label={t("setting.sso-section.edit-named", { title: provider.title })}
                    onClick={() => setEditing(provider)}
                  >
                    {t("setting.sso-section.edit")}
                  </button>
                  <button
                    type="button"
                    className="kit-link-button"
                    aria-label={t("setting.sso-section.delete-named", { title: provider.title })}
                    onClick={() => setDeleting(provider)}
                  >
                    {t("common.delete")}
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </SettingGroup>
      {editing && (
        <ProviderDialog
          provider={editing === "new" ? undefined : editing}
          onDone={() => {
            setEditing(undefined);
            void reload();
          }}
          onClose={() => setEditing(undefined)}
        />
      )}
      {deleting && (
        <ConfirmDialog
          title={t("setting.sso-section.delete-warning", { title: deleting.title })}
          confirmLabel={t("common.delete")}
          destructive
          onConfirm={() => void remove(deleting)}
          onClose={() => setDeleting(undefined)}
        />
      )}
    </SectionFrame>
  );
}
