// Line-by-line three-way merge of a memo's text: the local edit and the service's edit against the
// version both started from. What cannot be merged is written into the text between markers.
import { diff3Merge } from "node-diff3";

export const CONFLICT_OPEN = "<<<<<<< 本地";
export const CONFLICT_SEPARATOR = "=======";
export const CONFLICT_CLOSE = ">>>>>>> 服务器";

/** Lines split at every line feed; a carriage return stays part of its line. */
function linesOf(text: string): string[] {
  return text.split("\n");
}

function isBlank(lines: readonly string[]): boolean {
  return lines.every((line) => line.trim() === "");
}

function startsWith(lines: readonly string[], head: readonly string[]): boolean {
  return head.length <= lines.length && head.every((line, i) => lines[i] === line);
}

/** P's prefix, P's middle, Q's middle and P's suffix, where prefix and suffix are what P and Q share. */
function union(p: readonly string[], q: readonly string[]): string[] {
  let n = 0;
  while (n < p.length && n < q.length && p[n] === q[n]) n += 1;
  let m = 0;
  while (m < p.length - n && m < q.length - n && p[p.length - 1 - m] === q[q.length - 1 - m]) m += 1;
  return [...p.slice(0, p.length - m), ...q.slice(n, q.length - m), ...p.slice(p.length - m)];
}

/** Whether the lines that `longer` adds after `head` bring back no non-blank line of the base. */
function addsNoBaseLine(longer: readonly string[], head: readonly string[], base: ReadonlySet<string>): boolean {
  return longer.slice(head.length).every((line) => line.trim() === "" || !base.has(line));
}

/** The lines a conflict resolves to by the merge rules, or undefined when no rule applies. */
function resolveByRule(local: string[], base: string[], service: string[]): string[] | undefined {
  if (isBlank(base)) return union(local, service);
  const baseLines = new Set(base.filter((line) => line.trim() !== ""));
  if (!isBlank(service) && startsWith(local, service) && addsNoBaseLine(local, service, baseLines)) return local;
  if (!isBlank(local) && startsWith(service, local) && addsNoBaseLine(service, local, baseLines)) return service;
  const localFromBase = startsWith(local, base);
  const serviceFromBase = startsWith(service, base);
  const localRest = local.slice(base.length);
  const serviceRest = service.slice(base.length);
  if (localFromBase && serviceFromBase) return [...base, ...union(localRest, serviceRest)];
  if (serviceFromBase) return union(local, serviceRest);
  if (localFromBase) return union(service, localRest);
  return undefined;
}

/** The merged text of a local and a service edit of the same base text. */
export function mergeMemoContent(base: string, local: string, service: string): string {
  const out: string[] = [];
  for (const region of diff3Merge(linesOf(local), linesOf(base), linesOf(service), { excludeFalseConflicts: true })) {
    if (region.ok) {
      out.push(...region.ok);
      continue;
    }
    const { a, o, b } = region.conflict!;
    const ruled = resolveByRule(a, o, b);
    if (ruled) out.push(...ruled);
    else out.push(CONFLICT_OPEN, ...a, CONFLICT_SEPARATOR, ...b, CONFLICT_CLOSE);
  }
  return out.join("\n");
}

/** The text with every earlier conflict block reduced to its local side; a block left unclosed stays as it is. */
export function removeOldConflicts(text: string): string {
  const lines = linesOf(text);
  if (!lines.includes(CONFLICT_OPEN)) return text;
  const out: string[] = [];
  let i = 0;
  while (i < lines.length) {
    if (lines[i] !== CONFLICT_OPEN) {
      out.push(lines[i]);
      i += 1;
      continue;
    }
    let runEnd = i;
    while (runEnd < lines.length && lines[runEnd] === CONFLICT_OPEN) runEnd += 1;
    const separator = lines.indexOf(CONFLICT_SEPARATOR, runEnd);
    let close = separator;
    for (let k = runEnd - i; close >= 0 && k > 0; k -= 1) close = lines.indexOf(CONFLICT_CLOSE, close + 1);
    if (separator < 0 || close < 0) {
      out.push(...lines.slice(i));
      break;
    }
    out.push(...lines.slice(runEnd, separator));
    i = close + 1;
  }
  return out.join("\n");
}
