// Addresses taken from memo contents and attachment records, which other devices write.

/** Only plain web addresses are followed from content and attachment records, which other devices write. */
export function safeWebAddress(href: string | undefined): string | undefined {
  if (!href) return undefined;
  try {
    const url = new URL(href);
    return url.protocol === "https:" || url.protocol === "http:" ? url.href : undefined;
  } catch {
    return undefined;
  }
}
