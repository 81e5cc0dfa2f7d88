// The signed-in user as components read it: the value the authentication provider holds.
import { createContext, useContext } from "react";
import type { Shortcut, User, UserSetting_GeneralSetting, UserSetting_WebhooksSetting } from "../service/api";

export interface AuthState {
  currentUser?: User;
  userGeneralSetting?: UserSetting_GeneralSetting;
  userWebhooksSetting?: UserSetting_WebhooksSetting;
  shortcuts: Shortcut[];
  isInitialized: boolean;
  isLoading: boolean;
}

export interface AuthValue extends AuthState {
  initialize(): Promise<void>;
  completeSignIn(user: User): Promise<void>;
  logout(): Promise<void>;
  refetchSettings(): Promise<void>;
  refreshCurrentUser(): Promise<void>;
}

export const AuthContext = createContext<AuthValue | undefined>(undefined);

export function useAuth(): AuthValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error("useAuth must be used within AuthProvider");
  return value;
}

/** The authentication state, or none outside the provider. */
export const useOptionalAuth = (): AuthValue | undefined => useContext(AuthContext);

export const useCurrentUser = (): User | undefined => useAuth().currentUser;
