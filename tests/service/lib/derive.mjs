// What the service derives from a memo's content: its tags, properties and snippet.

const TAG = /(?:^|\s)#([^\s#]+)/gu;

/** @param {string} content */
export function tagsOf(content) {
  const body = content.replace(/```[\s\S]*?```/g, "");
  return [...new Set([...body.matchAll(TAG)].map((m) => m[1]))];
}

/** @param {string} content */
export function propertyOf(content) {
  return {
    hasLink: /https?:\/\/|\[\[memo:/.test(content),
    hasTaskList: /^\s*(?:[-*+]|\d+\.)\s+\[[ xX]\]/m.test(content),
    hasCode: /```|`[^`\n]+`/.test(content),
    hasIncompleteTasks: /^\s*(?:[-*+]|\d+\.)\s+\[ \]/m.test(content),
  };
}

/** @param {string} content */
export function snippetOf(content) {
  const line = content.split("\n").find((l) => l.trim() !== "") ?? "";
  return line.trim().slice(0, 120);
}
