// The identity-provider dialog's form: its templates, its validity, and the provider it sends.
import { create } from "@bufbuild/protobuf";
import { IdentityProvider_Type as Type, IdentityProviderSchema, type IdentityProvider } from "../../../frame/service/api";

export const SSO_HELP_URL = "https://quilvane.app/docs/authentication";

export interface ProviderForm {
  type: Type;
  title: string;
  identifierFilter: string;
  clientId: string;
  clientSecret: string;
  authUrl: string;
  tokenUrl: string;
  userInfoUrl: string;
  /** The scopes as one text, blanks between them. */
  scopes: string;
  identifier: string;
  displayName: string;
  email: string;
  avatarUrl: string;
  webAppId: string;
  webAppSecret: string;
  mobileAppId: string;
  mobileAppSecret: string;
}

const EMPTY: ProviderForm = {
  type: Type.OAUTH2,
  title: "",
  identifierFilter: "",
  clientId: "",
  clientSecret: "",
  authUrl: "",
  tokenUrl: "",
  userInfoUrl: "",
  scopes: "",
  identifier: "",
  displayName: "",
  email: "",
  avatarUrl: "",
  webAppId: "",
  webAppSecret: "",
  mobileAppId: "",
  mobileAppSecret: "",
};

export const TEMPLATES: { name: string; form: ProviderForm }[] = [
  {
    name: "GitHub",
    form: {
      ...EMPTY,
      title: "GitHub",
      authUrl: "https://github.com/login/oauth/authorize",
      tokenUrl: "https://github.com/login/oauth/access_token",
      userInfoUrl: "https://api.github.com/user",
      scopes: "read:user",
      identifier: "login",
      displayName: "name",
      email: "email",
    },
  },
  {
    name: "GitLab",
    form: {
      ...EMPTY,
      title: "GitLab",
      authUrl: "https://gitlab.com/oauth/authorize",
      tokenUrl: "https://gitlab.com/oauth/token",
      userInfoUrl: "https://gitlab.com/oauth/userinfo",
      scopes: "openid",
      identifier: "name",
      displayName: "name",
      email: "email",
    },
  },
  {
    name: "Google",
    form: {
      ...EMPTY,
      title: "Google",
      authUrl: "https://accounts.google.com/o/oauth2/v2/auth",
      tokenUrl: "https://oauth2.googleapis.com/token",
      userInfoUrl: "https://www.googleapis.com/oauth2/v2/userinfo",
      scopes: "https://www.googleapis.com/auth/userinfo.email https://www.googleapis.com/auth/userinfo.profile",
      identifier: "email",
      displayName: "name",
      email: "email",
    },
  },
  { name: "微信", form: { ...EMPTY, type: Type.WECHAT, title: "微信" } },
  { name: "Custom", form: EMPTY },
];

/** The form of a stored provider; its secrets are never sent back, so they start empty. */
export function formOf(provider: IdentityProvider): ProviderForm {
  const config = provider.config?.config;
  const oauth = config?.case === "oauth2Config" ? config.value : undefined;
  const wechat = config?.case === "wechatConfig" ? config.value : undefined;
  const mapping = oauth?.fieldMapping;
  return {
    ...EMPTY,
    type: provider.type,
    title: provider.title,
    identifierFilter: provider.identifierFilter,
    clientId: oauth?.clientId ?? "",
    authUrl: oauth?.authUrl ?? "",
    tokenUrl: oauth?.tokenUrl ?? "",
    userInfoUrl: oauth?.userInfoUrl ?? "",
    scopes: oauth?.scopes.join(" ") ?? "",
    identifier: mapping?.identifier ?? "",
    displayName: mapping?.displayName ?? "",
    email: mapping?.email ?? "",
    avatarUrl: mapping?.avatarUrl ?? "",
    webAppId: wechat?.webAppId ?? "",
    mobileAppId: wechat?.mobileAppId ?? "",
  };
}

/** On create the secret is required; on edit an empty secret keeps the stored one. */
export function providerValid(form: ProviderForm, creating: boolean): boolean {
  if (!form.title) return false;
  if (form.type === Type.WECHAT) return Boolean(form.webAppId && (!creating || form.webAppSecret));
  return Boolean(
    form.clientId &&
    form.authUrl &&
    form.tokenUrl &&
    form.userInfoUrl &&
    form.scopes &&
    form.identifier &&
    (!creating || form.clientSecret),
  );
}

export function providerOf(form: ProviderForm, name = ""): IdentityProvider {
  const config =
    form.type === Type.WECHAT
      ? {
          case: "wechatConfig" as const,
          value: {
            webAppId: form.webAppId,
            webAppSecret: form.webAppSecret,
            mobileAppId: form.mobileAppId,
            mobileAppSecret: form.mobileAppSecret,
          },
        }
      : {
          case: "oauth2Config" as const,
          value: {
            clientId: form.clientId,
            clientSecret: form.clientSecret,
            authUrl: form.authUrl,
            tokenUrl: form.tokenUrl,
            userInfoUrl: form.userInfoUrl,
            scopes: form.scopes.split(" ").filter(Boolean),
            fieldMapping: { identifier: form.identifier, displayName: form.displayName, email: form.email, avatarUrl: form.avatarUrl },
          },
        };
  return create(IdentityProviderSchema, {
    name,
    type: form.type,
    title: form.title,
    identifierFilter: form.identifierFilter,
    config: { config },
  });
}
