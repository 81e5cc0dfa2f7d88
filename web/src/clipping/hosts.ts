// Host lists of the clipper: the sites whose pages the service cannot read without the user's
// sign-in (captured natively on the desktop), and the sites whose pages hold no article at all.

const CLIENT_CAPTURE_HOSTS = ["zhihu.com", "xiaohongshu.com", "xhslink.com", "xhs.cn"];
const UNSUPPORTED_SITES = [{ id: "douyin", hosts: ["douyin.com", "iesdouyin.com"] }];

/** A site whose pages hold no article; its name is the text "clip-link.site.<id>" of each language. */
export interface UnsupportedClipSite {
  id: string;
  hosts: string[];
}

/** The host name of a parsable address, lower-cased; empty otherwise. */
export function hostOf(address: string): string {
  try {
    return new URL(address.trim()).hostname.toLowerCase();
  } catch {
    return "";
  }
}

/** The host equals the domain or ends with "." and the domain. */
export const hostMatches = (host: string, domain: string) => host === domain || host.endsWith(`.${domain}`);

export function needsClientCapture(address: string): boolean {
  const host = hostOf(address);
  return host !== "" && CLIENT_CAPTURE_HOSTS.some((d) => hostMatches(host, d));
}

export function unsupportedClipSite(address: string): UnsupportedClipSite | undefined {
  const host = hostOf(address);
  if (!host) return undefined;
  return UNSUPPORTED_SITES.find((site) => site.hosts.some((d) => hostMatches(host, d)));
}

/** The names of the unsupported sites, each as `nameOf` gives it, joined by the separator. */
export const unsupportedClipSiteLabels = (separator: string, nameOf: (id: string) => string) =>
  UNSUPPORTED_SITES.map((s) => nameOf(s.id)).join(separator);
