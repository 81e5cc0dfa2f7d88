// The part of the service's filter language that the mirror answers itself. A filter is parsed against a
// fixed list of clause forms; values become bound parameters or are tested in memory, never SQL text.
import type { SqlValue } from "./db";
import type { MemoRow } from "./memo-row";
import { readTags } from "./memo-row";
import { readPayload, type MemoPayload } from "./payload";

export class UnsupportedFilterError extends Error {
  constructor(clause: string) {
    super(`unsupported offline filter fragment: ${clause}`);
    this.name = "UnsupportedFilterError";
  }
}

export const FLAGS = [
  "pinned",
  "has_link",
  "has_task_list",
  "has_incomplete_tasks",
  "has_code",
  "has_image",
  "has_audio",
  "has_relation",
  "has_reading",
  "has_article",
  "collection",
] as const;
export type Flag = (typeof FLAGS)[number];

const TIME_COLUMNS = { created_ts: "create_time", updated_ts: "update_time" } as const;

export type Clause =
  | { kind: "always" }
  | { kind: "not"; clause: Clause }
  | { kind: "flag"; flag: Flag; value: boolean }
  | { kind: "noTags" }
  | { kind: "contains"; text: string }
  | { kind: "tagIn"; tags: string[] }
  | { kind: "createdMonth" | "createdDay"; value: number }
  | { kind: "visibilityIn"; values: string[] }
  | { kind: "time"; column: "create_time" | "update_time"; op: ">=" | "<"; value: number };

/** Splits at every "&&" outside double quotes, parentheses and square brackets. */
export function splitClauses(filter: string): string[] {
  const out: string[] = [];
  let depth = 0;
  let quoted = false;
  let from = 0;
  for (let i = 0; i < filter.length; i += 1) {
    const c = filter[i];
    if (quoted) {
      if (c === "\\") i += 1;
      else if (c === '"') quoted = false;
    } else if (c === '"') quoted = true;
    else if (c === "(" || c === "[") depth += 1;
    else if (c === ")" || c === "]") depth -= 1;
    else if (c === "&" && filter[i + 1] === "&" && depth === 0) {
      out.push(filter.slice(from, i));
      from = i + 2;
      i += 1;
    }
  }
  out.push(filter.slice(from));
  return out;
}

function listItems(text: string): string[] {
  return text.split(",").map((item) => item.trim().replace(/^"(.*)"$/s, "$1"));
}

const FLAG_FORM = new RegExp(`^(${FLAGS.join("|")})(?:\\s*==\\s*(true|false))?$`);

export function parseClause(raw: string): Clause {
  const text = raw.trim();
  if (text === "") return { kind: "always" };
  if (text.startsWith("!")) return { kind: "not", clause: parseClause(text.slice(1)) };
  let m = FLAG_FORM.exec(text);
  if (m) return { kind: "flag", flag: m[1] as Flag, value: m[2] !== "false" };
  if (/^size\(tags\)\s*==\s*0$/.test(text)) return { kind: "noTags" };
  if ((m = /^content\.contains\("((?:[^"\\]|\\.)*)"\)$/s.exec(text))) return { kind: "contains", text: m[1].replace(/\\(["\\])/g, "$1") };
  if ((m = /^tag in \[(.*)\]$/s.exec(text))) return { kind: "tagIn", tags: listItems(m[1]) };
  if ((m = /^created_(month|day) == (\d+)$/.exec(text)))
    return { kind: m[1] === "month" ? "createdMonth" : "createdDay", value: Number(m[2]) };
  if ((m = /^visibility in \[(.*)\]$/s.exec(text))) return { kind: "visibilityIn", values: listItems(m[1]) };
  if ((m = /^(created_ts|updated_ts)\s*(>=|<)\s*(-?\d+(?:\.\d+)?)$/.exec(text)))
    return { kind: "time", column: TIME_COLUMNS[m[1] as keyof typeof TIME_COLUMNS], op: m[2] as ">=" | "<", value: Number(m[3]) };
  // The mirror holds only the signed-in user's rarid.
  if (/^creator_id == \d+$/.test(text)) return { kind: "always" };
  throw new UnsupportedFilterError(text);
}

export function parseFilter(filter: string): Clause[] {
  return splitClauses(filter).map(parseClause);
}

// Conditions on JSON columns read them only when they hold valid JSON of the right kind, as the memory
// tests do; each condition is 0 or 1, never NULL, so that "NOT" keeps its meaning.
const payloadHas = (path: "$.collection" | "$.article", kind: "true" | "object") =>
  `(CASE WHEN json_valid(payload) THEN CASE WHEN json_type(payload) = 'object' THEN json_type(payload, '${path}') IS '${kind}' ELSE 0 END ELSE 0 END)`;
// The mirror writes tag lists with JSON.stringify, so the JSON text of a listed tag without its closing
// quote lies in the text of every list that holds the tag or a tag below it: a cheap test that spares
// most rows the walk through their JSON.
const TAG_IN = (count: number) =>
  "((" +
  Array.from({ length: count }, () => "instr(tags, ?) > 0").join(" OR ") +
  ") AND (CASE WHEN json_valid(tags) THEN CASE WHEN json_type(tags) = 'array' THEN EXISTS (SELECT 1 FROM json_each(memo.tags) WHERE type = 'text' AND (" +
  Array.from({ length: count }, () => "value = ? OR instr(value, ?) = 1").join(" OR ") +
  ")) ELSE 0 END ELSE 0 END))";
const OPEN_TASK_HINT = `(instr(content, '[ ]') > 0 OR (CASE WHEN json_valid(payload) THEN json_extract(payload, '$.property.hasIncompleteTasks') IS 1 ELSE 0 END))`;

export interface SqlCondition {
  sql: string;
  values: SqlValue[];
  /** True when the condition alone decides the clause; false for a narrowing the memory test completes. */
  exact: boolean;
}

/** The SQL condition of a clause (fixed text, bound values), or undefined when only the memory test can decide it. */
export function sqlCondition(clause: Clause): SqlCondition | undefined {
  switch (clause.kind) {
    case "always":
      return { sql: "", values: [], exact: true };
    case "time":
      return { sql: `${clause.column} ${clause.op} ?`, values: [clause.value], exact: true };
    // instr compares characters as the memory test's includes does, so a search stays in SQL.
    case "contains":
      return { sql: "(instr(content, ?) > 0)", values: [clause.text], exact: true };
    case "tagIn":
      return {
        sql: TAG_IN(clause.tags.length),
        values: [...clause.tags.map((t) => JSON.stringify(t).slice(0, -1)), ...clause.tags.flatMap((t) => [t, `${t}/`])],
        exact: true,
      };
    case "not": {
      const inner = sqlCondition(clause.clause);
      return inner?.exact && inner.sql !== "" ? { sql: `NOT ${inner.sql}`, values: inner.values, exact: true } : undefined;
    }
    case "flag": {
      const sql =
        clause.flag === "pinned"
          ? "(pinned = 1)"
          : clause.flag === "collection"
            ? payloadHas("$.collection", "true")
            : clause.flag === "has_article"
              ? payloadHas("$.article", "object")
              : undefined;
      if (sql) return { sql: clause.value ? sql : `NOT ${sql}`, values: [], exact: true };
      if (clause.flag === "has_incomplete_tasks" && clause.value) return { sql: OPEN_TASK_HINT, values: [], exact: false };
      return undefined;
    }
    default:
      return undefined;
  }
}

/** True when a clause's memory test needs the memo's attachment types. */
export function needsAttachmentTypes(clauses: readonly Clause[]): boolean {
  return clauses.some((c) =>
    c.kind === "not" ? needsAttachmentTypes([c.clause]) : c.kind === "flag" && (c.flag === "has_image" || c.flag === "has_audio"),
  );
}

const MD_LINK = /\[[^\]\r\n]*\]\([^)\r\n]*\)|https?:\/\//;
const TASK = /^[ \t]*(?:>[ \t]*)*[-*+]\s+\[[ xX]\]/m;
const OPEN_TASK = /^[ \t]*(?:>[ \t]*)*[-*+]\s+\[ \]/m;
const CODE = /^```|`[^`\r\n]+`/m;

export interface FilterSubject {
  row: MemoRow;
  payload: MemoPayload;
  tags: string[];
  attachmentTypes: readonly string[];
}

export function filterSubject(row: MemoRow, types: ReadonlyMap<string, string[]> | undefined): FilterSubject {
  return { row, payload: readPayload(row.payload), tags: readTags(row.tags), attachmentTypes: types?.get(row.name) ?? [] };
}

function flagHolds(flag: Flag, s: FilterSubject): boolean {
  const { row, payload: p } = s;
  switch (flag) {
    case "pinned":
      return row.pinned === 1;
    case "has_link":
      return p.property.hasLink || MD_LINK.test(row.content);
    case "has_task_list":
      return p.property.hasTaskList || TASK.test(row.content);
    case "has_incomplete_tasks":
      return p.property.hasIncompleteTasks || OPEN_TASK.test(row.content);
    case "has_code":
      return p.property.hasCode || CODE.test(row.content);
    case "has_image":
      return s.attachmentTypes.some((t) => t.startsWith("image/"));
    case "has_audio":
      return s.attachmentTypes.some((t) => t.startsWith("audio/"));
    case "has_relation":
      return p.relations.some((r) => r.type === "REFERENCE");
    case "has_reading":
      return p.reading !== undefined;
    case "has_article":
      return p.article !== undefined;
    case "collection":
      return p.collection;
  }
}

export function clauseHolds(clause: Clause, s: FilterSubject): boolean {
  switch (clause.kind) {
    case "always":
      return true;
    case "not":
      return !clauseHolds(clause.clause, s);
    case "flag":
      return flagHolds(clause.flag, s) === clause.value;
    case "noTags":
      return s.tags.length === 0;
    case "contains":
      return s.row.content.includes(clause.text);
    case "tagIn":
      return s.tags.some((t) => clause.tags.some((want) => t === want || t.startsWith(`${want}/`)));
    case "createdMonth":
      return new Date(s.row.create_time * 1000).getMonth() + 1 === clause.value;
    case "createdDay":
      return new Date(s.row.create_time * 1000).getDate() === clause.value;
    case "visibilityIn":
      return clause.values.includes(s.row.visibility);
    case "time": {
      const v = clause.column === "create_time" ? s.row.create_time : s.row.update_time;
      return clause.op === ">=" ? v >= clause.value : v < clause.value;
    }
  }
}
