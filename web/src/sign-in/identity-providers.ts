// The service's identity providers as the sign-in page reads them.
import { useQuery } from "@tanstack/react-query";
import { IdentityProvider_Type, type IdentityProvider } from "../frame/service/api";
import { loadClients } from "../frame/service/session";

const PROVIDER_PREFIX = "identity-providers/";

/** The decimal id after "identity-providers/"; not a number when the name has no such tail. */
export function extractIdentityProviderIdFromName(name: string): number {
  return name.startsWith(PROVIDER_PREFIX) ? Number.parseInt(name.slice(PROVIDER_PREFIX.length), 10) : Number.NaN;
}

/** The providers, retried 30 times 2 s apart; empty until an answer arrives. */
export function useIdentityProviders(): IdentityProvider[] {
  const { data } = useQuery({
    queryKey: ["signIn", "identityProviders"],
    queryFn: async () => {
      const { identityProviderServiceClient } = await loadClients();
      return (await identityProviderServiceClient.listIdentityProviders({})).identityProviders;
    },
    retry: 30,
    retryDelay: 2000,
  });
  return data ?? [];
}

export const isOAuth2Provider = (p: IdentityProvider) => p.type === IdentityProvider_Type.OAUTH2;
export const isWechatProvider = (p: IdentityProvider) => p.type === IdentityProvider_Type.WECHAT;
