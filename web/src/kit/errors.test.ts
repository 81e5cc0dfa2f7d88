// @vitest-environment jsdom
import { beforeAll, describe, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "./i18n";
import { authErrorMessageKey, errorMessageKey, errorText, serverChineseMessage } from "./errors";
import { reportError } from "./report-error";

describe("errorMessageKey", () => {
  it.each([
    ["rpc error: Unmatched Username And Password", "auth.error-unmatched-credentials"],
    ["verification code expired", "auth.error-code-expired"],
    ["phone number is already bound to another user", "setting.account-binding-section.phone-already-bound-other"],
    ["wechat is already bound to another user", "setting.account-binding-section.wechat-already-bound-other"],
    ["phone is already bound to another wechat", "auth.wechat-phone-already-bound-other"],
    ["reading source not bound", "setting.reading-sync-section.not-bound-error"],
    ["something else", "fallback.key"],
  ])("%j → %s", (message, key) => expect(errorMessageKey(new Error(message), "fallback.key")).toBe(key));

  it("sign-in failures fall back to the generic text", () => {
    expect(authErrorMessageKey("boom")).toBe("auth.error-generic");
  });
});

describe("errorText and serverChineseMessage", () => {
  it.each([
    [new Error("a"), "a"],
    ["b", "b"],
    [{ message: "c" }, "c"],
    [42, "Unknown error"],
    [null, "Unknown error"],
  ])("%j → %s", (error, text) => expect(errorText(error)).toBe(text));

  it("answers the raw message only when it is Chinese", () => {
    expect(serverChineseMessage({ message: "x", rawMessage: "  备忘录不存在 " })).toBe("备忘录不存在");
    expect(serverChineseMessage(new Error("not found"))).toBeUndefined();
  });
});

describe("reportError", () => {
  beforeAll(() => setInterfaceLanguage("en"));

  it.each([
    [new Error("invalid verification code"), {}, "Incorrect verification code"],
    [new Error("服务繁忙"), { fallbackMessage: "Try later" }, "服务繁忙"],
    [new Error("boom"), { fallbackMessage: "Try later" }, "Try later"],
    [new Error("boom"), {}, "Something went wrong."],
  ])("%s shows %j", (error, options, shown) => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const show = vi.fn();
    const onError = vi.fn();
    reportError(error, show, { context: "Saving", onError, ...options });
    expect(show).toHaveBeenCalledWith(shown);
    expect(log.mock.calls[0]![0]).toBe(`Saving: ${error.message}`);
    expect(onError).toHaveBeenCalledWith(error);
    log.mockRestore();
  });
});
