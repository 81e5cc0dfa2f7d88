// The subset of the memo filter language that the double evaluates: conditions joined by "&&":
// `creator_id == N`, `has_article`, `pinned`, `tag in ["a", "b"]`, the task flags `has_task_list == true`
// and `has_incomplete_tasks == true`, and the times `created_ts` / `updated_ts` `>=` or `<` seconds.
// Anything else is refused.
import { secondsOf } from "./store.mjs";

const TIME_FIELDS = { created_ts: "createTime", updated_ts: "updateTime" };
const TASK_FLAGS = {
  has_task_list: "hasTaskList",
  has_incomplete_tasks: "hasIncompleteTasks",
};

/** @typedef {(memo: any) => boolean} Predicate */

/** @param {string} text @returns {Predicate | string} a predicate, or the reason it is refused */
export function parseFilter(text) {
  /** @type {Predicate[]} */
  const parts = [];
  for (const raw of text
    .split("&&")
    .map((s) => s.trim())
    .filter(Boolean)) {
    let m;
    if ((m = /^creator_id\s*==\s*(\d+)$/.exec(raw))) {
      const creator = `users/${m[1]}`;
      parts.push((memo) => memo.creator === creator);
    } else if (raw === "has_article") {
      parts.push(
        (memo) =>
          memo.linkCard?.captureKind === "article" ||
          memo.article !== undefined,
      );
    } else if (raw === "pinned") {
      parts.push((memo) => memo.pinned);
    } else if (
      (m = /^(has_task_list|has_incomplete_tasks)\s*==\s*true$/.exec(raw))
    ) {
      const flag = TASK_FLAGS[/** @type {keyof typeof TASK_FLAGS} */ (m[1])];
      parts.push((memo) => memo.property?.[flag] === true);
    } else if ((m = /^(created_ts|updated_ts)\s*(>=|<)\s*(\d+)$/.exec(raw))) {
      const field = TIME_FIELDS[/** @type {keyof typeof TIME_FIELDS} */ (m[1])];
      const bound = Number(m[3]);
      const after = m[2] === ">=";
      parts.push((memo) => secondsOf(memo[field]) >= bound === after);
    } else if ((m = /^tag\s+in\s+\[(.*)\]$/.exec(raw))) {
      const tags = [...m[1].matchAll(/"([^"]*)"/g)].map((t) => t[1]);
      parts.push((memo) =>
        memo.tags.some((/** @type {string} */ t) => tags.includes(t)),
      );
    } else {
      return `unsupported filter: ${raw}`;
    }
  }
  return (memo) => parts.every((p) => p(memo));
}
