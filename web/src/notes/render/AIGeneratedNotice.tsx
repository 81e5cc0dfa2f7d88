// The line under AI results telling the reader that the text was generated.
import { useT } from "../../kit";

export function AIGeneratedNotice({ className }: { className?: string }) {
  const t = useT();
  return (
    <p className={["ai-generated-notice", className].filter(Boolean).join(" ")} role="note">
      {t("ai.notice.generated")}
    </p>
  );
}
