// The account's own texts: the nickname's rules and the phone number shown for the account.

// eslint-disable-next-line no-control-regex -- the control characters are what it removes
const INVISIBLE = /[\u200B\u200C\u200E\u200F\u2060\uFEFF\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F-\u009F]/g;

/** Invisible and control characters dropped, every run of white space one blank, none at the ends. */
export const normalizeNickname = (text: string): string => text.replace(INVISIBLE, "").replace(/\s+/g, " ").trim();

/** 2 to 16 code points, at least one letter or digit of any script. */
export function isValidNickname(normalized: string): boolean {
  const length = [...normalized].length;
  return length >= 2 && length <= 16 && /[\p{L}\p{N}]/u.test(normalized);
}

const MAINLAND_MOBILE = /^1[3-9]\d{9}$/;

/** The bound phone; else a user name that is a mainland mobile number, masked; else none. */
export function displayedPhone(boundPhone: string, username: string): string | undefined {
  if (boundPhone) return boundPhone;
  if (MAINLAND_MOBILE.test(username)) return `${username.slice(0, 3)}****${username.slice(-4)}`;
  return undefined;
}

/** Digits only, at most `max`. */
export const digitsOnly = (text: string, max: number): string => text.replace(/\D/g, "").slice(0, max);
