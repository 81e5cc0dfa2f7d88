// The subset of the memo filter language that the double evaluates: conditions joined by "&&":
// `creator_id == N`, `has_article`, `pinned`, `tag in ["a", "b"]`. Anything else is refused.

/** @typedef {(memo: any) => boolean} Predicate */

/** @param {string} text @returns {Predicate | string} a predicate, or the reason it is refused */
export function parseFilter(text) {
  /** @type {Predicate[]} */
  const parts = [];
  for (const raw of text.split("&&").map((s) => s.trim()).filter(Boolean)) {
    let m;
    if ((m = /^creator_id\s*==\s*(\d+)$/.exec(raw))) {
      const creator = `users/${m[1]}`;
      parts.push((memo) => memo.creator === creator);
    } else if (raw === "has_article") {
      parts.push((memo) => memo.linkCard?.captureKind === "article" || memo.article !== undefined);
    } else if (raw === "pinned") {
      parts.push((memo) => memo.pinned);
    } else if ((m = /^tag\s+in\s+\[(.*)\]$/.exec(raw))) {
      const tags = [...m[1].matchAll(/"([^"]*)"/g)].map((t) => t[1]);
      parts.push((memo) => memo.tags.some((/** @type {string} */ t) => tags.includes(t)));
    } else {
      return `unsupported filter: ${raw}`;
    }
  }
  return (memo) => parts.every((p) => p(memo));
}
