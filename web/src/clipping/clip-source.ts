// Where a clipped article came from: a named site or a general web page, with its name and colour.
import { hostMatches } from "./hosts";

export type ClipChannel = "wechat" | "zhihu" | "xiaohongshu" | "bilibili" | "youtube" | "x" | "web";

export interface ClipSource {
  channel: ClipChannel;
  siteNameKey: string;
  url: string;
  color: string;
}

interface SourceRow {
  channel: Exclude<ClipChannel, "web">;
  color: string;
  /** Hosts that match exactly. */
  hosts?: string[];
  /** Domains that match themselves and every subdomain. */
  domains?: string[];
}

const ROWS: SourceRow[] = [
  { channel: "wechat", color: "#07C160", hosts: ["mp.weixin.qq.com"] },
  { channel: "zhihu", color: "#0084FF", domains: ["zhihu.com"] },
  { channel: "xiaohongshu", color: "#FF2442", domains: ["xiaohongshu.com"], hosts: ["xhslink.com", "xhs.cn"] },
  { channel: "bilibili", color: "#FB7299", domains: ["bilibili.com"], hosts: ["b23.tv"] },
  { channel: "youtube", color: "#FF0000", domains: ["youtube.com"], hosts: ["youtu.be"] },
  { channel: "x", color: "currentColor", hosts: ["x.com", "twitter.com"] },
];

/** The host of an http(s) address, lower-cased, without one leading "www."; empty otherwise. */
function sourceHost(address: string): string {
  try {
    const url = new URL(address);
    if (url.protocol !== "http:" && url.protocol !== "https:") return "";
    return url.hostname.toLowerCase().replace(/^www\./, "");
  } catch {
    return "";
  }
}

export function clipSourceOf(address: string): ClipSource {
  const host = sourceHost(address);
  const row = host ? ROWS.find((r) => r.hosts?.includes(host) || r.domains?.some((d) => hostMatches(host, d))) : undefined;
  if (!row) return { channel: "web", siteNameKey: "editor.clip-source-web", url: address, color: "var(--primary)" };
  return { channel: row.channel, siteNameKey: `editor.clip-source-${row.channel}`, url: address, color: row.color };
}
