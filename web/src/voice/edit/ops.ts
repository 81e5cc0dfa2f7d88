// The voice-edit operations as pure text changes: to-do items, tags, numbered lists and loose
// replacements. Offsets are UTF-16 units; failure reasons are shown to the user as they are.
import { addInlineTags } from "../../notes";

export type VoiceEditOp = { op: string } & Record<string, unknown>;

export type OpResult = { ok: true; content: string } | { ok: false; reason: string };

export interface TodoItem {
  lineIndex: number;
  checked: boolean;
  text: string;
}

const TODO_LINE = /^(\s*)([-*+])\s+\[([ xX])\]\s+(.*)$/;

export function listTodoItems(content: string): TodoItem[] {
  const items: TodoItem[] = [];
  content.split("\n").forEach((line, lineIndex) => {
    const m = TODO_LINE.exec(line);
    if (m) items.push({ lineIndex, checked: m[3] !== " ", text: m[4] });
  });
  return items;
}

const missingItem = (n: number, count: number) => `第 ${n} 条待办不存在（这条笔记一共有 ${count} 条待办）`;

export interface Range {
  start: number;
  end: number;
}

export type MatchResult = { ok: true; ranges: Range[] } | { ok: false; reason: "not_found" | "too_many_candidates" };

const HORIZONTAL_SPACE = /[^\S\n\r]/;
const MAX_CANDIDATES = 20;

/** Every non-overlapping match of `target` in `content`, blanks and tabs ignored on both sides (line breaks count). */
export function findLooseMatches(content: string, target: string): MatchResult {
  const reducedTarget = [...target].filter((c) => !HORIZONTAL_SPACE.test(c)).join("");
  if (target.length < 2 || reducedTarget.length < 2) return { ok: false, reason: "not_found" };
  const offsets: number[] = [];
  let reduced = "";
  for (let i = 0; i < content.length; i++) {
    if (HORIZONTAL_SPACE.test(content[i])) continue;
    offsets.push(i);
    reduced += content[i];
  }
  const ranges: Range[] = [];
  let at = reduced.indexOf(reducedTarget);
  while (at >= 0) {
    const last = at + reducedTarget.length - 1;
    ranges.push({ start: offsets[at], end: offsets[last] + 1 });
    if (ranges.length > MAX_CANDIDATES) return { ok: false, reason: "too_many_candidates" };
    at = reduced.indexOf(reducedTarget, at + reducedTarget.length);
  }
  return ranges.length ? { ok: true, ranges } : { ok: false, reason: "not_found" };
}

const GONE = "要改的那处已经找不到了";

export function replaceRanges(
  content: string,
  ranges: readonly Range[],
  replacement: string,
): { ok: true; content: string; newRanges: Range[] } | { ok: false; reason: string } {
  if (ranges.length === 0) return { ok: false, reason: GONE };
  if (/[\r\n]/.test(replacement)) return { ok: false, reason: "替换内容不能包含换行" };
  let out = "";
  let cursor = 0;
  const newRanges: Range[] = [];
  for (const r of ranges) {
    if (r.end < r.start || r.start < cursor || r.end > content.length) return { ok: false, reason: GONE };
    out += content.slice(cursor, r.start);
    newRanges.push({ start: out.length, end: out.length + replacement.length });
    out += replacement;
    cursor = r.end;
  }
  return { ok: true, content: out + content.slice(cursor), newRanges };
}

export const matchFailureReason = (reason: "not_found" | "too_many_candidates") =>
  reason === "too_many_candidates" ? "匹配太多，请连上下文一起说" : "没找到要改的那句，换个说法再说一次";

const SERVICE_WORDS = ["标签", "待办", "置顶", "取消置顶", "打勾", "勾选", "改写", "精简", "正式", "口语", "详细", "简洁"];
const VERBS = ["改成", "换成", "改为", "换为", "变成"];
const QUOTES: [string, string][] = [
  ['"', '"'],
  ["'", "'"],
  ["“", "”"],
  ["‘", "’"],
  ["「", "」"],
  ["『", "』"],
];

function unquote(text: string): string {
  for (const [open, close] of QUOTES) {
    if (text.length >= 2 && text.startsWith(open) && text.endsWith(close)) return text.slice(open.length, -close.length).trim();
  }
  return text;
}

/** The spoken form "target, verb, replacement", or null when it is not one (or names something the service decides). */
export function parseLocalReplaceCommand(utterance: string): { target: string; replacement: string } | null {
  const text = utterance.trim();
  if (!text || SERVICE_WORDS.some((w) => text.includes(w))) return null;
  let verb: { at: number; word: string } | null = null;
  for (const word of VERBS) {
    const at = text.indexOf(word);
    if (at > 0 && (!verb || at < verb.at)) verb = { at, word };
  }
  if (!verb) return null;
  const target = unquote(
    text
      .slice(0, verb.at)
      .trim()
      .replace(/^[把将]\s*/, "")
      .trim(),
  );
  const replacement = unquote(
    text
      .slice(verb.at + verb.word.length)
      .trim()
      .replace(/[。！？，、；\s]+$/, "")
      .trim(),
  );
  if (target.length < 2 || !replacement || /[\r\n]/.test(target + replacement)) return null;
  return { target, replacement };
}

const NUMBERED = /^(\d+)([.)])(\s+.*)$/;

function reorderList(content: string): OpResult {
  const lines = content.split("\n");
  if (!lines.some((l) => NUMBERED.test(l))) return { ok: false, reason: "正文里没有有序列表" };
  const out: string[] = [];
  let i = 0;
  while (i < lines.length) {
    if (!NUMBERED.test(lines[i])) {
      out.push(lines[i++]);
      continue;
    }
    const items: { n: number; delimiter: string; rest: string; extra: string[] }[] = [];
    while (i < lines.length && NUMBERED.test(lines[i])) {
      const m = NUMBERED.exec(lines[i++])!;
      const extra: string[] = [];
      while (i < lines.length && lines[i].trim() && /^\s/.test(lines[i])) extra.push(lines[i++]);
      items.push({ n: Number(m[1]), delimiter: m[2], rest: m[3], extra });
    }
    items
      .map((item, at) => ({ item, at }))
      .sort((a, b) => a.item.n - b.item.n || a.at - b.at)
      .forEach(({ item }, k) => out.push(`${k + 1}${item.delimiter}${item.rest}`, ...item.extra));
  }
  const next = out.join("\n");
  return next === content ? { ok: false, reason: "列表已经是按序号排好的" } : { ok: true, content: next };
}

function removeTag(content: string, name: string): OpResult {
  const escaped = name.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  const pattern = new RegExp(`([ \\t]?)#${escaped}(?:/\\S*)?(?=\\s|$)([ \\t]?)`, "g");
  const starts = new RegExp(`(^|\\s)#${escaped}(?:/\\S*)?(?=\\s|$)`);
  if (!starts.test(content)) return { ok: false, reason: "这条笔记本来就没有这个标签" };
  const next = content.replace(pattern, (whole: string, before: string, after: string, at: number) => {
    if (before === "" && at > 0 && !/\s/.test(content[at - 1])) return whole;
    return after ? before : "";
  });
  return { ok: true, content: next };
}

/** Applies one operation to the text. */
export function applyVoiceEditOp(content: string, operation: VoiceEditOp): OpResult {
  const items = () => listTodoItems(content);
  const lines = () => content.split("\n");
  const index = (value: unknown) => (typeof value === "number" && Number.isInteger(value) ? value : 0);
  switch (operation.op) {
    case "toggle_todo": {
      const all = items();
      const n = index(operation.index);
      const item = all[n - 1];
      if (!item) return { ok: false, reason: missingItem(n, all.length) };
      const ls = lines();
      const m = TODO_LINE.exec(ls[item.lineIndex]);
      if (!m) return { ok: false, reason: "内部错误：待办行定位失效" };
      ls[item.lineIndex] = `${m[1]}${m[2]} [${m[3] === " " ? "x" : " "}] ${m[4]}`;
      return { ok: true, content: ls.join("\n") };
    }
    case "delete_item": {
      const all = items();
      const n = index(operation.index);
      const item = all[n - 1];
      if (!item) return { ok: false, reason: missingItem(n, all.length) };
      const ls = lines();
      ls.splice(item.lineIndex, 1);
      return { ok: true, content: ls.join("\n") };
    }
    case "insert_item": {
      const text = typeof operation.text === "string" ? operation.text.trim() : "";
      if (!text) return { ok: false, reason: "待办内容为空" };
      if (/[\r\n]/.test(text)) return { ok: false, reason: "待办内容不能包含换行" };
      const line = `- [ ] ${text}`;
      const all = items();
      const after = operation.afterIndex;
      const ls = lines();
      if (after === null || after === undefined) {
        if (all.length === 0) return { ok: true, content: content === "" ? line : `${content}\n${line}` };
        ls.splice(all[all.length - 1].lineIndex + 1, 0, line);
        return { ok: true, content: ls.join("\n") };
      }
      const n = index(after);
      const item = all[n - 1];
      if (!item) return { ok: false, reason: missingItem(n, all.length) };
      ls.splice(item.lineIndex + 1, 0, line);
      return { ok: true, content: ls.join("\n") };
    }
    case "add_tag": {
      const name = typeof operation.name === "string" ? operation.name.trim() : "";
      if (!name) return { ok: false, reason: "标签名为空" };
      return { ok: true, content: addInlineTags(content, [name]) };
    }
    case "remove_tag": {
      const name = typeof operation.name === "string" ? operation.name.trim() : "";
      if (!name) return { ok: false, reason: "标签名为空" };
      return removeTag(content, name);
    }
    case "reorder_list":
      return reorderList(content);
    case "replace_text": {
      const target = typeof operation.target === "string" ? operation.target : "";
      const found = findLooseMatches(content, target);
      if (!found.ok) return { ok: false, reason: matchFailureReason(found.reason) };
      const replaced = replaceRanges(content, found.ranges, typeof operation.replacement === "string" ? operation.replacement : "");
      return replaced.ok ? { ok: true, content: replaced.content } : replaced;
    }
    default:
      return { ok: false, reason: "unsupported op" };
  }
}

/** The one changed span between two texts (common prefix and suffix kept whole surrogate pairs), shifted by `delta`. */
export function singleDiff(before: string, after: string, delta: number): { from: number; to: number; removed: string } | null {
  if (before === after) return null;
  let prefix = 0;
  const max = Math.min(before.length, after.length);
  while (prefix < max && before[prefix] === after[prefix]) prefix++;
  if (prefix > 0 && prefix < after.length && /[\uDC00-\uDFFF]/.test(after[prefix]) && /[\uD800-\uDBFF]/.test(after[prefix - 1])) prefix--;
  let suffix = 0;
  while (suffix < max - prefix && before[before.length - 1 - suffix] === after[after.length - 1 - suffix]) suffix++;
  const afterEnd = after.length - suffix;
  if (suffix > 0 && afterEnd > 0 && /[\uD800-\uDBFF]/.test(after[afterEnd - 1]) && /[\uDC00-\uDFFF]/.test(after[afterEnd] ?? "")) suffix--;
  return { from: prefix + delta, to: after.length - suffix + delta, removed: before.slice(prefix, before.length - suffix) };
}
