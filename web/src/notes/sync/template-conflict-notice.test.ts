import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { currentToasts, dismissToast } from "../../kit/toast-store";
import { showTemplateConflictNotice } from "./template-conflict-notice";

beforeAll(() => setInterfaceLanguage("zh-Hans"));
afterEach(() => currentToasts().forEach((toast) => dismissToast(toast.id)));

describe("template conflict notice", () => {
  it("refreshes the lists, offers the resend, and refreshes again after it", async () => {
    const refreshTemplateLists = vi.fn();
    const rebase = vi.fn(async () => {});
    showTemplateConflictNotice({ refreshTemplateLists, rebase });
    expect(refreshTemplateLists).toHaveBeenCalledTimes(1);
    const [notice] = currentToasts();
    expect(notice.text).not.toBe("template.sync.conflict");
    notice.action?.run();
    await vi.waitFor(() => expect(refreshTemplateLists).toHaveBeenCalledTimes(2));
    expect(rebase).toHaveBeenCalledTimes(1);
  });

  it("logs a failed resend", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    showTemplateConflictNotice({ refreshTemplateLists: () => {}, rebase: () => Promise.reject(new Error("list: down")) });
    currentToasts()[0].action?.run();
    await vi.waitFor(() => expect(error).toHaveBeenCalledWith("[sync] 模板冲突重试失败", expect.any(Error)));
  });
});
