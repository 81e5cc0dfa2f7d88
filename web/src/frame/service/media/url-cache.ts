// A bounded cache of object URLs: reading an entry makes it the most recent, and the least recent
// entries beyond the bound are dropped with their URLs revoked.
export class ObjectUrlCache {
  private readonly entries = new Map<string, string>();

  constructor(
    readonly capacity: number,
    private readonly revoke: (url: string) => void = (url) => URL.revokeObjectURL(url),
  ) {}

  get size(): number {
    return this.entries.size;
  }

  /** The URL, made the most recent. */
  get(key: string): string | undefined {
    const url = this.entries.get(key);
    if (url === undefined) return undefined;
    this.entries.delete(key);
    this.entries.set(key, url);
    return url;
  }

  /** The URL without touching its age. */
  peek(key: string): string | undefined {
    return this.entries.get(key);
  }

  /** Keeps the URL and answers the one now cached: an older, different one wins and the new one is revoked. */
  store(key: string, url: string): string {
    const old = this.get(key);
    if (old !== undefined) {
      if (old !== url) this.revoke(url);
      return old;
    }
    this.entries.set(key, url);
    for (const [oldest, dropped] of this.entries) {
      if (this.entries.size <= this.capacity) break;
      this.entries.delete(oldest);
      this.revoke(dropped);
    }
    return url;
  }

  /** Drops every entry, revoking its URL. */
  clear(): void {
    for (const url of this.entries.values()) this.revoke(url);
    this.entries.clear();
  }
}
