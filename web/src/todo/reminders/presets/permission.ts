// The notification permission as the task detail sees it: read once per page, asked for at most
// once per device. Outside the shell there is nothing to ask.
import { useEffect, useState } from "react";
import { isInShell, openReminderSettings, reminderPermissionState, requestReminderPermission } from "../../../frame/native";
import { readStored, writeStored } from "../../../kit";

export const PERMISSION_ASKED_KEY = "quilvane.todo.reminder-permission-asked.v1";

/** Asks for the permission unless this device already asked once; null when it did. */
export async function requestReminderPermissionOnce(): Promise<string | null> {
  if (!isInShell()) return "unsupported";
  if (readStored(PERMISSION_ASKED_KEY) === "1") return null;
  const answer: string = await requestReminderPermission();
  if (answer !== "unsupported") writeStored(PERMISSION_ASKED_KEY, "1");
  return answer;
}

/** Opens the system's notification settings; a failure is ignored. */
export const openNotificationSettings = (): void => void openReminderSettings().catch(() => undefined);

/** The permission read once when the page opens ("unsupported" outside the shell). */
export function useReminderPermission(): string | undefined {
  const [permission, setPermission] = useState<string | undefined>(isInShell() ? undefined : "unsupported");
  useEffect(() => {
    if (!isInShell()) return;
    let live = true;
    void reminderPermissionState().then((answer) => live && setPermission(answer));
    return () => void (live = false);
  }, []);
  return permission;
}
