// Turns a failure into a text for the user: logs it, shows the best text, tells the caller.
import { errorMessageKey, errorText, serverChineseMessage } from "./errors";
import { t } from "./text";

export interface ReportErrorOptions {
  context?: string;
  fallbackMessage?: string;
  onError?: (error: unknown) => void;
}

export function reportError(error: unknown, show: (text: string) => void, options: ReportErrorOptions = {}): void {
  const text = errorText(error);
  console.error(options.context ? `${options.context}: ${text}` : text, error);
  const key = errorMessageKey(error);
  show(key ? t(key) : (serverChineseMessage(error) ?? options.fallbackMessage ?? t("message.error")));
  options.onError?.(error);
}
