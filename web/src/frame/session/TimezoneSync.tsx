// Keeps the account's time zone in step with the browser's: one write per new zone, retried after a failure.
import { useEffect, useRef } from "react";
import { useAuth } from "./auth-context";
import { writeGeneralSetting } from "./general-setting-write";

export function browserTimeZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone ?? "";
  } catch {
    return "";
  }
}

export function TimezoneSync() {
  const { currentUser, userGeneralSetting } = useAuth();
  const sent = useRef<string | undefined>(undefined);
  useEffect(() => {
    if (!currentUser || !userGeneralSetting) return;
    const zone = browserTimeZone();
    if (!zone || zone === userGeneralSetting.timezone || zone === sent.current) return;
    sent.current = zone;
    writeGeneralSetting(currentUser.name, { generalSetting: { timezone: zone }, updateMask: ["timezone"] }).catch(() => {
      sent.current = undefined;
    });
  }, [currentUser, userGeneralSetting]);
  return null;
}
