// Create or edit one identity provider. Secrets are typed into masked fields and only sent; an
// empty secret on edit keeps the stored one.
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { useState } from "react";
import { Dialog, reportError, toast, useT } from "../../../kit";
import { IdentityProvider_Type as Type, type IdentityProvider } from "../../../frame/service/api";
import { identityProviderServiceClient } from "../../../frame/service/session/clients";
import { formOf, providerOf, providerValid, TEMPLATES, type ProviderForm } from "./provider-form";

type Field = Exclude<keyof ProviderForm, "type">;
const SECRETS: Field[] = ["clientSecret", "webAppSecret", "mobileAppSecret"];
const OAUTH_FIELDS: Field[] = [
  "clientId",
  "clientSecret",
  "authUrl",
  "tokenUrl",
  "userInfoUrl",
  "scopes",
  "identifier",
  "displayName",
  "email",
  "avatarUrl",
];
const WECHAT_FIELDS: Field[] = ["webAppId", "webAppSecret", "mobileAppId", "mobileAppSecret"];

export function ProviderDialog({ provider, onDone, onClose }: { provider?: IdentityProvider; onDone(): void; onClose(): void }) {
  const t = useT();
  const creating = !provider;
  const [form, setForm] = useState<ProviderForm>(() => (provider ? formOf(provider) : TEMPLATES[0].form));
  const [template, setTemplate] = useState(TEMPLATES[0].name);
  const set = (field: Field, value: string) => setForm((f) => ({ ...f, [field]: value }));

  async function save() {
    try {
      if (creating) await identityProviderServiceClient.createIdentityProvider({ identityProvider: providerOf(form) });
      else {
        const paths = ["title", "identifier_filter", "config"];
        await identityProviderServiceClient.updateIdentityProvider({
          identityProvider: providerOf(form, provider.name),
          updateMask: create(FieldMaskSchema, { paths }),
        });
      }
    } catch (e) {
      reportError(e, toast.error, { context: creating ? "Create identity provider" : "Update identity provider" });
    }
    onDone();
  }

  const input = (field: Field) => (
    <label key={field} className="setting-field">
      {t(`setting.sso-section.${field.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`)}
      <input
        type={SECRETS.includes(field) ? "password" : "text"}
        autoComplete={SECRETS.includes(field) ? "new-password" : "off"}
        value={form[field]}
        onChange={(e) => set(field, e.target.value)}
      />
    </label>
  );

  return (
    <Dialog open onClose={onClose} title={t(creating ? "setting.sso-section.create" : "setting.sso-section.edit")}>
      {creating && (
        <>
          <label className="setting-field">
            {t("setting.sso-section.type")}
            <select
              value={form.type}
              onChange={(e) => {
                const type = Number(e.target.value) as Type;
                const first = TEMPLATES.find((x) => x.form.type === type) ?? TEMPLATES[0];
                setTemplate(first.name);
                setForm(first.form);
              }}
            >
              <option value={Type.OAUTH2}>OAuth2</option>
              <option value={Type.WECHAT}>WeChat</option>
            </select>
          </label>
          <label className="setting-field">
            {t("setting.sso-section.template")}
            <select
              value={template}
              onChange={(e) => {
                setTemplate(e.target.value);
                setForm((TEMPLATES.find((x) => x.name === e.target.value) ?? TEMPLATES[0]).form);
              }}
            >
              {TEMPLATES.filter((x) => x.form.type === form.type).map((x) => (
                <option key={x.name} value={x.name}>
                  {x.name}
                </option>
              ))}
            </select>
          </label>
        </>
      )}
      {input("title")}
      {input("identifierFilter")}
      {(form.type === Type.WECHAT ? WECHAT_FIELDS : OAUTH_FIELDS).map(input)}
      <div className="setting-dialog-actions">
        <button type="button" className="setting-button" onClick={onClose}>
          {t("common.cancel")}
        </button>
        <button
          type="button"
          className="setting-button"
          data-variant="primary"
          disabled={!providerValid(form, creating)}
          onClick={() => void save()}
        >
          {t("common.save")}
        </button>
      </div>
    </Dialog>
  );
}
