// The signed-in user, their settings and saved filters: seeded from the start-up cache while a
// token is stored, confirmed by the service, ended by sign-out or a rejected session.
import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { Code, ConnectError, type User, type UserSetting_GeneralSetting } from "../service/api";
import {
  AUTH_SESSION_REJECTED,
  clearAccessToken,
  dropAccessTokenCopy,
  loadClients,
  forgetAccessToken,
  getAccessToken,
  mirrorTokenToShell,
  readRefreshToken,
  sessionMark,
} from "../service/session";
import { warmAvatar } from "./avatar";
import { hasBridge } from "../native";
import { readStored } from "../../kit/storage";
import { STORAGE_KEYS } from "../../kit/storage-keys";
import { readStartupAuthCache, removeStartupAuthCache, writeStartupAuthCache } from "../state/startup-cache";
import { userKeys } from "../state/user-keys";
import { ActivityReporter } from "./ActivityReporter";
import { AuthContext, type AuthState, type AuthValue } from "./auth-context";
import { endAppLockSession } from "./app-lock-blob";
import { mergeGeneralSetting, type GeneralSettingFields } from "./general-setting";
import { AUTH_GENERAL_SETTING_UPDATED } from "./general-setting-write";
import { setSignedInUserName } from "./signed-in-user";
import { authFromCache, authToCache } from "./records";
import { TimezoneSync } from "./TimezoneSync";
import { loadUserSettings, type LoadedUserSettings } from "./user-settings";

const NO_USER = { currentUser: undefined, userGeneralSetting: undefined, userWebhooksSetting: undefined, shortcuts: [] };
const SIGNED_OUT: AuthState = { ...NO_USER, isInitialized: true, isLoading: false };

function seedState(): (AuthState & { currentUser: User }) | undefined {
  const cache = readStartupAuthCache(getAccessToken());
  if (!cache) return undefined;
  const records = authFromCache(cache);
  if (!records) {
    removeStartupAuthCache();
    return undefined;
  }
  return { ...records, isInitialized: true, isLoading: true };
}

function cacheUser(client: QueryClient, user: User): void {
  client.setQueryData(userKeys.currentUser(), user);
  client.setQueryData(userKeys.detail(user.name), user);
}

/** Sends the stored token and expiry to the shell once more, when both exist. */
function mirrorStoredToken(): void {
  const token = getAccessToken();
  const expires = readStored(STORAGE_KEYS.tokenExpiresAt);
  if (token && expires && hasBridge()) mirrorTokenToShell(token, expires);
}

const isAuthFailure = (e: unknown) => {
  const code = ConnectError.from(e).code;
  return code === Code.Unauthenticated || code === Code.PermissionDenied;
};

/** The stored theme and appearance win over the account's when they differ. */
function keepLocalLook(loaded: UserSetting_GeneralSetting | undefined): UserSetting_GeneralSetting | undefined {
  if (!loaded) return loaded;
  const local: Partial<GeneralSettingFields> = {};
  const theme = readStored(STORAGE_KEYS.theme);
  const appearance = readStored(STORAGE_KEYS.appearance);
  if (theme && theme !== loaded.theme) local.theme = theme;
  if (appearance && appearance !== loaded.appearanceMode) local.appearanceMode = appearance;
  return Object.keys(local).length ? mergeGeneralSetting(loaded, local) : loaded;
}

export function AuthProvider({ children }: { children: ReactNode }) {
  const queryClient = useQueryClient();
  const [seed] = useState(seedState);
  const seeded = useRef(seed !== undefined);
  const [state, setState] = useState<AuthState>(() => seed ?? { ...NO_USER, isInitialized: false, isLoading: true });
  const userRef = useRef(state.currentUser);
  userRef.current = state.currentUser;

  useEffect(() => {
    if (seed) cacheUser(queryClient, seed.currentUser);
  }, [seed, queryClient]);

  useEffect(() => {
    if (!state.isInitialized) return;
    if (!state.currentUser) removeStartupAuthCache();
    else if (getAccessToken()) writeStartupAuthCache(authToCache({ ...state, currentUser: state.currentUser }));
  }, [state]);

  const userName = state.currentUser?.name;
  useEffect(() => {
    if (userName) setSignedInUserName(userName);
  }, [userName]);

  useEffect(() => {
    const onRejected = () => {
      seeded.current = false;
      setSignedInUserName(undefined);
      if (userRef.current) setState(SIGNED_OUT);
    };
    const onGeneral = (e: Event) => {
      const detail = (e as CustomEvent<UserSetting_GeneralSetting>).detail;
      setState((s) => ({ ...s, userGeneralSetting: mergeGeneralSetting(s.userGeneralSetting, detail) }));
    };
    // A sign-out in another window of the program takes the shared token away: this one signs out too.
    const onStorage = (e: StorageEvent) => {
      if (e.key !== null && e.key !== STORAGE_KEYS.accessToken) return;
      if (readStored(STORAGE_KEYS.accessToken) !== null || !userRef.current) return;
      dropAccessTokenCopy();
      onRejected();
      queryClient.clear();
    };
    window.addEventListener(AUTH_SESSION_REJECTED, onRejected);
    window.addEventListener(AUTH_GENERAL_SETTING_UPDATED, onGeneral);
    window.addEventListener("storage", onStorage);
    return () => {
      window.removeEventListener(AUTH_SESSION_REJECTED, onRejected);
      window.removeEventListener(AUTH_GENERAL_SETTING_UPDATED, onGeneral);
      window.removeEventListener("storage", onStorage);
    };
  }, [queryClient]);

  const initialize = useCallback(async () => {
    setState((s) => ({ ...s, isLoading: true }));
    // A sign-in that finishes while this check is under way is not undone by its answer.
    const started = sessionMark();
    const signedInMeanwhile = () => sessionMark() !== started;
    // The refresh token this check speaks for: a refused check forgets that one, not a newer one.
    const known = readRefreshToken();
    const signOut = () => {
      void known.then(forgetAccessToken);
      setState(SIGNED_OUT);
    };
    try {
      const { authServiceClient } = await loadClients();
      const { user } = await authServiceClient.getCurrentUser({});
      if (!user) {
        if (signedInMeanwhile()) return;
        signOut();
        return;
      }
      const settings = await loadUserSettings(user.name);
      setState({ ...SIGNED_OUT, currentUser: user, ...settings });
      cacheUser(queryClient, user);
      warmAvatar(user);
      mirrorStoredToken();
    } catch (e) {
      console.error("Failed to initialize auth:", e);
      if (signedInMeanwhile()) return;
      if (seeded.current && !isAuthFailure(e)) {
        setState((s) => ({ ...s, isInitialized: true, isLoading: false }));
      } else if (isAuthFailure(e)) {
        signOut();
      } else {
        // Unreachable is not refused: the session stays stored for this window's next check and
        // for the other windows, which would otherwise all be signed out by one that is offline.
        setState(SIGNED_OUT);
      }
    }
  }, [queryClient]);

  const completeSignIn = useCallback(
    async (user: User) => {
      setState({ ...SIGNED_OUT, currentUser: user });
      cacheUser(queryClient, user);
      warmAvatar(user);
      mirrorStoredToken();
      try {
        const settings = await loadUserSettings(user.name);
        setState((s) => (s.currentUser?.name === user.name ? { ...s, ...settings } : s));
      } catch (e) {
        console.error("Failed to load user settings after sign-in:", e);
      }
    },
    [queryClient],
  );

  const logout = useCallback(async () => {
    try {
      const { authServiceClient } = await loadClients();
      await authServiceClient.signOut({});
    } catch (e) {
      console.error("[AuthContext] Failed to sign out:", e);
    }
    endAppLockSession().catch((e) => console.error("[AuthContext] Failed to clear app lock storage:", e));
    setSignedInUserName(undefined);
    clearAccessToken();
    removeStartupAuthCache();
    seeded.current = false;
    setState(SIGNED_OUT);
    queryClient.clear();
  }, [queryClient]);

  const refetchSettings = useCallback(async () => {
    const user = userRef.current ?? queryClient.getQueryData<User>(userKeys.currentUser());
    if (!user) return;
    const loaded: LoadedUserSettings = await loadUserSettings(user.name);
    setState((s) => ({ ...s, ...loaded, userGeneralSetting: keepLocalLook(loaded.userGeneralSetting) }));
  }, [queryClient]);

  const refreshCurrentUser = useCallback(async () => {
    try {
      const { authServiceClient } = await loadClients();
      const { user } = await authServiceClient.getCurrentUser({});
      if (!user) return;
      setState((s) => ({ ...s, currentUser: user }));
      cacheUser(queryClient, user);
    } catch (e) {
      console.error("Failed to refresh current user:", e);
    }
  }, [queryClient]);

  const value = useMemo<AuthValue>(
    () => ({ ...state, initialize, completeSignIn, logout, refetchSettings, refreshCurrentUser }),
    [state, initialize, completeSignIn, logout, refetchSettings, refreshCurrentUser],
  );
  return (
    <AuthContext.Provider value={value}>
      {children}
      <TimezoneSync />
      <ActivityReporter />
    </AuthContext.Provider>
  );
}
