// The account button (avatar, name, settings glyph) and its menu of account actions.
import { useNavigate } from "react-router";
import { useAppLock } from "../contexts/AppLockContext";
import { clearLocalStorageExceptRetained, useIsTouchDevice, Menu, ROUTES, useT, type MenuItem } from "../kit";
import { useAuth, useAvatarUrl, useCurrentUser, useNotifications } from "../frame/session";
import { avatarLetter, unreadBadge } from "./sections";

/** The update check as the menu uses it; absent where the platform cannot update itself. */
export interface SidebarUpdate {
  /** An update is available or ready to install. */
  pending: boolean;
  /** Opens the dialog while an update is offered, else checks and shows the outcome. */
  manualCheck(): Promise<void>;
}

const raise = (name: string) => () => window.dispatchEvent(new Event(name));
const UNREAD = 1;

export function AccountMenu({ update }: { update?: SidebarUpdate }) {
  const t = useT();
  const user = useCurrentUser();
  const avatar = useAvatarUrl(user);
  const { logout } = useAuth();
  const lock = useAppLock();
  const navigate = useNavigate();
  const tablet = useIsTouchDevice();
  const unread = (useNotifications().data ?? []).filter((n) => n.status === UNREAD).length;
  const badge = unreadBadge(unread);

  const signOut = async () => {
    await logout();
    clearLocalStorageExceptRetained();
    void navigate(ROUTES.AUTH, { replace: true });
  };

  const items: (MenuItem | null)[] = [
    { key: "settings", label: t("common.settings"), onSelect: raise("open-setting-panel") },
    null,
    {
      key: "message-center",
      label: (
        <span className="sidebar-menu-row">
          {t("common.message-center")}
          {badge && <span className="sidebar-badge">{badge}</span>}
        </span>
      ),
      onSelect: raise("open-inbox-panel"),
    },
    { key: "recycle-bin", label: t("common.recycle-bin"), onSelect: () => void navigate("/archived") },
    null,
  ];
  if (lock.hydrated && lock.phase === "unlocked") items.push({ key: "lock", label: t("common.lock-screen"), onSelect: lock.lock });
  if (lock.hydrated && lock.phase === "unconfigured")
    items.push({ key: "setup-lock", label: t("common.setup-app-lock"), onSelect: raise("open-setting-panel-app-lock") });
  if (update)
    items.push({
      key: "check-update",
      label: (
        <span className="sidebar-menu-row">
          {t("common.check-update")}
          {update.pending && <span className="sidebar-dot" aria-hidden />}
        </span>
      ),
      onSelect: () => void update.manualCheck(),
    });
  if (!tablet)
    items.push({ key: "shortcuts", label: t("common.keyboard-shortcuts"), onSelect: raise("open-setting-panel-keyboard-shortcuts") });
  items.push(
    null,
    { key: "feedback", label: t("common.feedback"), onSelect: raise("open-feedback-dialog") },
    { key: "contact", label: t("common.contact-us"), onSelect: raise("open-setting-panel-about") },
    null,
    { key: "sign-out", label: t("common.sign-out"), onSelect: () => void signOut() },
  );

  const name = user?.displayName || user?.username || "";
  return (
    <Menu
      label={name || t("common.settings")}
      items={items}
      trigger={
        <span className="sidebar-account">
          {avatar ? (
            <img className="sidebar-avatar" src={avatar} alt="" />
          ) : (
            <span className="sidebar-avatar" data-letter>
              {avatarLetter(user?.displayName, user?.username)}
            </span>
          )}
          <span className="sidebar-account-name">{name}</span>
          <span className="sidebar-account-glyph" aria-hidden>
            ⚙
          </span>
          {badge && <span className="sidebar-dot" aria-hidden />}
        </span>
      }
    />
  );
}
