// The notification permission as the whole to-do page sees it: the plugin's capabilities, then the
// permission, read once at mount. The detail's reminder row shows it; the scheduling updates it
// after asking.
import { useEffect, useState } from "react";
import * as todoReminders from "./todo-reminders";
import type { ReminderCapabilities } from "./todo-reminders";

export interface ReminderAccess {
  capabilities: ReminderCapabilities | null;
  /** The permission value; undefined until read, "unsupported" without system notifications. */
  permission: string | undefined;
  setPermission(permission: string): void;
  openReminderSettings(): void;
}

const openReminderSettings = () => void todoReminders.openReminderSettings();

export function useReminderAccess(): ReminderAccess {
  const [capabilities, setCapabilities] = useState<ReminderCapabilities | null>(null);
  const [permission, setPermission] = useState<string | undefined>(undefined);
  useEffect(() => {
    let live = true;
    void (async () => {
      const found = await todoReminders.getReminderCapabilities();
      if (!live) return;
      setCapabilities(found);
      if (!found.supportsSystemNotifications) return setPermission("unsupported");
      const state = await todoReminders.reminderPermissionState();
      if (live) setPermission(state);
    })();
    return () => void (live = false);
  }, []);
  return { capabilities, permission, setPermission, openReminderSettings };
}
