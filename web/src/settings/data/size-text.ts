// Archive and attachment sizes as the import shows them.
const MB = 1_048_576;

export function sizeText(bytes: number): string {
  if (!(bytes > 0)) return "0 MB";
  if (bytes < MB) {
    const kb = Math.max(1, Math.round(bytes / 1024));
    return kb === 1024 ? "1 MB" : `${kb} KB`;
  }
  const mb = bytes / MB;
  if (mb >= 1024) return `${(mb / 1024).toFixed(1)} GB`;
  return `${Math.max(1, Math.round(mb))} MB`;
}
