// The notice shown when another device changed the templates while local changes were queued.
import { showToast, t } from "../../kit";

export interface ConflictNoticeHooks {
  refreshTemplateLists(): void;
  /** Puts the queued changes on top of the service's templates and asks for a cycle. */
  rebase(): Promise<void>;
}

export function showTemplateConflictNotice(hooks: ConflictNoticeHooks): void {
  hooks.refreshTemplateLists();
  showToast(t("template.sync.conflict"), "info", {
    label: t("template.sync.retry"),
    run: () => {
      hooks
        .rebase()
        .then(() => hooks.refreshTemplateLists())
        .catch((error) => console.error("[sync] 模板冲突重试失败", error));
    },
  });
}
