// The mainland phone number of the text-message sign-in: what the field keeps and when it is valid.

/** Leading blanks go; a leading "+86" and the blanks after it go too; the rest stays as typed. */
export function normalizePhoneInput(text: string): string {
  const trimmed = text.replace(/^\s+/, "");
  return trimmed.startsWith("+86") ? trimmed.slice(3).replace(/^\s+/, "") : trimmed;
}

/** The field's text after a change: digits only, at most 11. */
export const phoneFieldText = (text: string): string => normalizePhoneInput(text).replace(/\D/g, "").slice(0, 11);

/** The number sent to the service. */
export const phoneValue = (field: string): string => normalizePhoneInput(field).trim();

/** "1", a digit from 3 to 9, then nine more digits. */
export const isValidPhone = (phone: string): boolean => /^1[3-9]\d{9}$/.test(phone);

/** The code field's text after a change: digits only, at most 6. */
export const codeFieldText = (text: string): string => text.replace(/\D/g, "").slice(0, 6);
