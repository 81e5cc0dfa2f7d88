// A page of its own window (quick memo, note window): it lives outside the root element, so it
// applies the account's language and typography itself, prints the active note (Ctrl+P), and while
// the app is locked it stays covered.
import { WindowLockCover } from "../../components/AppLock";
import { MemoPrintHost } from "../../notes/screens";
import { usePrintShortcut } from "../../shortcuts";
import { useAccountLanguage } from "./app-effects";
import { useTypography } from "../../settings/typography/useTypography";
import { LazyPage } from "./LazyPage";

export function WindowPage({ page }: { page: Parameters<typeof LazyPage>[0]["page"] }) {
  useAccountLanguage();
  useTypography();
  usePrintShortcut();
  return (
    <>
      <LazyPage page={page} quiet />
      <MemoPrintHost />
      <WindowLockCover />
    </>
  );
}
