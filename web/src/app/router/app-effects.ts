// What the root element keeps in step while it is mounted.
import { useEffect, useRef } from "react";
import { useNavigate } from "react-router";
import { isSupportedLocale, setInterfaceLanguage } from "../../kit/i18n";
import { isInShell } from "../../frame/native";
import { useAuth, useInstance } from "../../frame/session";
import { isAppearance, setThemePreference } from "../../utils/personalization";

/** A file dropped outside a drop zone never replaces the page. */
export function usePreventStrayDrops(): void {
  useEffect(() => {
    const cancel = (e: Event) => e.preventDefault();
    window.addEventListener("dragover", cancel);
    window.addEventListener("drop", cancel);
    return () => {
      window.removeEventListener("dragover", cancel);
      window.removeEventListener("drop", cancel);
    };
  }, []);
}

/** The interface language follows the signed-in user's setting (every window applies it itself). */
export function useAccountLanguage(): void {
  const locale = useAuth().userGeneralSetting?.locale;
  useEffect(() => {
    if (locale && isSupportedLocale(locale)) void setInterfaceLanguage(locale);
  }, [locale]);
}

/** The interface language and the theme follow the signed-in user's settings. */
export function useUserLookSync(): void {
  const setting = useAuth().userGeneralSetting;
  const theme = setting?.theme;
  const appearance = setting?.appearanceMode;
  useAccountLanguage();
  useEffect(() => {
    if (theme && appearance && isAppearance(appearance)) setThemePreference(theme, appearance);
  }, [theme, appearance]);
}

/** Sends the interface to sign-in when the instance cannot be loaded, to sign-up while it has no administrator. */
export function useInstanceRedirect(): void {
  const { isInitialized, isLoading, hasError, profile } = useInstance();
  const navigate = useNavigate();
  const redirected = useRef(false);
  const ready = isInitialized && !isLoading;
  useEffect(() => {
    if (!ready) return;
    if (profile.initialized && !hasError) {
      redirected.current = false;
      return;
    }
    if (redirected.current) return;
    redirected.current = true;
    if (hasError) {
      void navigate("/auth");
    } else {
      console.info("[App] Redirecting to signup - instanceProfile.initialized:", profile.initialized);
      void navigate("/auth/signup");
    }
  }, [ready, hasError, profile.initialized, navigate]);
}

/**
 * The instance's custom look: its extra style at the end of the body, its title and logo. Its
 * extra script runs only in a plain browser: inside the shell the page holds the native bridge and
 * the session's tokens, and no instance setting may run code beside them.
 */
export function useInstanceCustomisation(): void {
  const { generalSetting } = useInstance();
  const style = generalSetting.additionalStyle;
  const script = generalSetting.additionalScript;
  const title = generalSetting.customProfile?.title;
  const logo = generalSetting.customProfile?.logoUrl;
  useEffect(() => {
    if (!style) return;
    const el = document.createElement("style");
    el.textContent = style;
    document.body.appendChild(el);
    return () => el.remove();
  }, [style]);
  useEffect(() => {
    if (!script || isInShell()) return;
    const el = document.createElement("script");
    el.textContent = script;
    document.head.appendChild(el);
    return () => el.remove();
  }, [script]);
  useEffect(() => {
    if (title) document.title = title;
    const icon = document.querySelector<HTMLLinkElement>("link[rel~='icon']");
    if (icon && generalSetting.customProfile) icon.href = logo || "/logo.webp";
  }, [title, logo, generalSetting.customProfile]);
}
