// The start of a single sign-on with one of the service's OAuth2 providers (authorisation code
// with PKCE, S256); the provider sends the browser back to "/auth/callback".
import type { IdentityProvider } from "../frame/service/api";
import { t, toast } from "../kit";
import { extractIdentityProviderIdFromName } from "./identity-providers";
import { createOAuthState } from "./oauth-state";

/** "/auth/callback" as an absolute address of the current document. */
export const ssoRedirectUri = (): string => new URL("/auth/callback", document.baseURI).href;

/** The provider's authorisation address for this flow. */
export function authorizationUrl(
  config: { authUrl: string; clientId: string; scopes: string[] },
  redirectUri: string,
  state: string,
  codeChallenge: string,
): string {
  return (
    `${config.authUrl}?client_id=${config.clientId}&redirect_uri=${encodeURIComponent(redirectUri)}&state=${state}` +
    `&response_type=code&scope=${encodeURIComponent(config.scopes.join(" "))}` +
    `&code_challenge=${codeChallenge}&code_challenge_method=S256`
  );
}

/** Records the flow's state and leaves the page for the provider; a failure shows a toast. */
export async function startSsoSignIn(provider: IdentityProvider, leave: (url: string) => void = (url) => window.location.assign(url)) {
  const redirectUri = ssoRedirectUri();
  const config = provider.config?.config;
  if (config?.case !== "oauth2Config") {
    toast.error(t("auth.error-generic"));
    return;
  }
  try {
    const { state, codeChallenge } = await createOAuthState(extractIdentityProviderIdFromName(provider.name));
    leave(authorizationUrl(config.value, redirectUri, state, codeChallenge));
  } catch (error) {
    console.error("Failed to initiate OAuth flow", error);
    toast.error(t("auth.error-generic"));
  }
}
