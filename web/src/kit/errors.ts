// Service errors to texts for the user: the first matching pattern gives a text key.

const PATTERNS: [RegExp, string][] = [
  [/unmatched username and password/i, "auth.error-unmatched-credentials"],
  [/verification code not found or expired|verification code expired/i, "auth.error-code-expired"],
  [/invalid verification code/i, "auth.error-code-invalid"],
  [/invalid phone number format/i, "auth.error-phone-format"],
  [/please wait before requesting another code/i, "auth.error-code-rate-limited"],
  [/sms service not configured/i, "auth.error-send-code-failed"],
  [/user registration is not allowed/i, "auth.error-registration-closed"],
  [/phone number is already bound to another user/i, "setting.account-binding-section.phone-already-bound-other"],
  [/already bound to another user/i, "setting.account-binding-section.wechat-already-bound-other"],
  [/already bound to another wechat/i, "auth.wechat-phone-already-bound-other"],
  [/no wechat account bound/i, "setting.account-binding-section.wechat-not-bound"],
  [/no pending deletion request/i, "account-deletion-pending.no-pending"],
  [/credential invalid/i, "setting.reading-sync-section.status-invalid"],
  [/reading source not found|reading source not bound/i, "setting.reading-sync-section.not-bound-error"],
  [/reading sync is not available/i, "setting.reading-sync-section.sync-unavailable"],
];

/** The error's text: an error's message, a text as it is, another object's `message`, else "Unknown error". */
export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === "string") return error;
  if (typeof error === "object" && error !== null && typeof (error as { message?: unknown }).message === "string") {
    return (error as { message: string }).message;
  }
  return "Unknown error";
}

export function errorMessageKey(error: unknown, fallbackKey: string): string;
export function errorMessageKey(error: unknown, fallbackKey?: string): string | undefined;
export function errorMessageKey(error: unknown, fallbackKey?: string): string | undefined {
  const text = errorText(error);
  return PATTERNS.find(([pattern]) => pattern.test(text))?.[1] ?? fallbackKey;
}

export function authErrorMessageKey(error: unknown, fallbackKey = "auth.error-generic"): string {
  return errorMessageKey(error, fallbackKey);
}

/** The server's raw message when it is written in Chinese, else none. */
export function serverChineseMessage(error: unknown): string | undefined {
  const raw = (error as { rawMessage?: unknown } | null)?.rawMessage;
  const text = (typeof raw === "string" ? raw : errorText(error)).trim();
  return /[\u4e00-\u9fff]/.test(text) ? text : undefined;
}
