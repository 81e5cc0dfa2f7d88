// The newest release of the built-in changelog: version, date, summary and titled groups of entries.

export interface ChangelogEntry {
  label?: string;
  text: string;
}
export interface ChangelogGroup {
  title: string;
  entries: ChangelogEntry[];
}
export interface ChangelogRelease {
  version: string;
  date?: string;
  summary: string[];
  groups: ChangelogGroup[];
}

const RELEASE = /^##\s+.*\[(\d+\.\d+\.\d+)\](.*)$/;
const ITEM = /^[-*+] (.*)$/;
const LABELLED = /^\*\*([^*]+)\*\*\s*[:：]\s*(.*)$/;
const LABEL_INSIDE = /^\*\*([^*]+?)[:：]\*\*\s*(.*)$/;

function entryOf(text: string): ChangelogEntry {
  const m = LABELLED.exec(text) ?? LABEL_INSIDE.exec(text);
  return m ? { label: m[1].trim(), text: m[2].trim() } : { text: text.trim() };
}

/** The first release of `markdown`, or none when it holds no release heading. */
export function newestRelease(markdown: string): ChangelogRelease | undefined {
  const lines = markdown.split(/\r?\n/);
  const start = lines.findIndex((l) => RELEASE.test(l));
  if (start < 0) return undefined;
  const [, version, rest] = RELEASE.exec(lines[start])!;
  const date = /-\s*(\d{4}-\d{2}-\d{2})/.exec(rest)?.[1];
  const release: ChangelogRelease = { version, date, summary: [], groups: [] };
  let group: ChangelogGroup | undefined;
  let entry: ChangelogEntry | undefined;
  for (const line of lines.slice(start + 1)) {
    if (/^##\s/.test(line)) break;
    if (/^###\s/.test(line)) {
      group = { title: line.replace(/^###\s+/, "").trim(), entries: [] };
      release.groups.push(group);
      entry = undefined;
      continue;
    }
    if (!line.trim()) {
      entry = undefined;
      continue;
    }
    const item = ITEM.exec(line);
    if (item && group) {
      entry = entryOf(item[1]);
      group.entries.push(entry);
    } else if (/^\s+\S/.test(line) && entry) {
      entry.text = `${entry.text} ${line.trim()}`;
    } else if (!group) {
      release.summary.push(line.trim());
    }
  }
  return release;
}

const GROUP_ICONS: [string, RegExp][] = [
  ["🎙", /语音|voice/i],
  ["🔗", /链接|剪藏|clip|link/i],
  ["🧭", /侧栏|导航|sidebar|navigation/i],
  ["☑", /待办|to-?do/i],
  ["🔍", /搜索|search/i],
  ["📖", /阅读|reading/i],
  ["📎", /附件|导出|attachment|export/i],
  ["📱", /平板|tablet/i],
  ["🖥", /桌面|desktop/i],
  ["📲", /手机|phone/i],
  ["✏", /编辑|editing|editor/i],
  ["✦", /AI|回顾|review/i],
  ["⚙", /设置|账号|setting|account/i],
  ["🗄", /服务|部署|server|deploy/i],
];

export const groupIcon = (title: string) => GROUP_ICONS.find(([, words]) => words.test(title))?.[0] ?? "•";
