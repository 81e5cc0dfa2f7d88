// The address in a pasted text: the whole text without its white space when that is an address
// (one broken over lines), else the first http(s) address in it.

const WHOLE = /^https?:\/\/\S+$/i;
const FIRST = /https?:\/\/[A-Za-z0-9\-._~:/?#[\]@!$&'()*+,;=%]+/i;

/** True when the trimmed text is one http(s) address. */
export const isClipAddress = (text: string) => WHOLE.test(text.trim());

export function extractUrlFromText(text: string): string | undefined {
  const joined = text.replace(/\s+/g, "");
  if (WHOLE.test(joined)) return joined;
  return FIRST.exec(text)?.[0];
}
