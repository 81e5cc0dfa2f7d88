// The to-do page's filter, the record a smart list stores, and its text form, which is also the
// query of the page's address: "?q=report&filter=list:5f2a,tag:work,priority:high|none".

export const TODO_PRIORITY_FILTERS = ["high", "medium", "low", "lowest", "none"] as const;
export const TODO_STATUSES = ["overdue", "today", "upcoming", "someday", "notStarted", "done"] as const;
export type TodoPriorityFilter = (typeof TODO_PRIORITY_FILTERS)[number];
export type TodoStatus = (typeof TODO_STATUSES)[number];

export interface TodoFilter {
  q: string;
  lists: string[];
  tags: string[];
  sources: string[];
  priorities: TodoPriorityFilter[];
  statuses: TodoStatus[];
  /** Terms this client does not understand, written back as they were read. */
  unknown: string[];
}

export const emptyTodoFilter = (): TodoFilter => ({ q: "", lists: [], tags: [], sources: [], priorities: [], statuses: [], unknown: [] });

export const isTodoFilterActive = (f: TodoFilter): boolean =>
  f.q.trim() !== "" || [f.lists, f.tags, f.sources, f.priorities, f.statuses].some((part) => part.length > 0);

const decodeOnce = (value: string): string => {
  try {
    return decodeURIComponent(value);
  } catch {
    return value;
  }
};

const addOnce = <T>(list: T[], value: T) => void (list.includes(value) || list.push(value));

export function parseTodoFilter(text: string): TodoFilter {
  const params = new URLSearchParams(text.startsWith("?") ? text.slice(1) : text);
  const filter = emptyTodoFilter();
  filter.q = params.get("q") ?? "";
  for (const piece of (params.get("filter") ?? "").split(",")) {
    if (piece === "") continue;
    const colon = piece.indexOf(":");
    if (colon <= 0) {
      filter.unknown.push(piece);
      continue;
    }
    const key = piece.slice(0, colon);
    const values = piece
      .slice(colon + 1)
      .split("|")
      .map((v) => v.trim())
      .filter((v) => v !== "");
    if (key === "tag") {
      for (const value of values) {
        const tag = decodeOnce(value).replace(/^#+/, "").trim();
        if (tag !== "") addOnce(filter.tags, tag);
        else filter.unknown.push(`tag:${value}`);
      }
    } else if (key === "list" || key === "source") {
      for (const value of values) addOnce(key === "list" ? filter.lists : filter.sources, decodeOnce(value));
    } else if (key === "priority" || key === "status") {
      const allowed: readonly string[] = key === "priority" ? TODO_PRIORITY_FILTERS : TODO_STATUSES;
      const target: string[] = key === "priority" ? filter.priorities : filter.statuses;
      const rejected = values.filter((v) => !allowed.includes(v));
      for (const value of values) if (allowed.includes(value)) addOnce(target, value);
      if (rejected.length > 0) filter.unknown.push(`${key}:${rejected.join("|")}`);
    } else {
      filter.unknown.push(piece);
    }
  }
  return filter;
}

export function formatTodoFilter(f: TodoFilter): string {
  const term = (key: string, values: readonly string[]) => (values.length > 0 ? [`${key}:${values.join("|")}`] : []);
  const terms = [
    ...term("list", f.lists.map(encodeURIComponent)),
    ...term("tag", f.tags),
    ...term("source", f.sources),
    ...term("priority", f.priorities),
    ...term("status", f.statuses),
    ...f.unknown,
  ];
  const parts = [...(f.q !== "" ? [`q=${encodeURIComponent(f.q)}`] : []), ...(terms.length > 0 ? [`filter=${terms.join(",")}`] : [])];
  return parts.length > 0 ? `?${parts.join("&")}` : "";
}

/** A smart list matches a filter when its stored text, read and written again, is the filter's text. */
export const sameTodoFilter = (smartList: { filter: string }, filter: TodoFilter): boolean =>
  formatTodoFilter(parseTodoFilter(smartList.filter)) === formatTodoFilter(filter);
