// The word a suggestion popup completes: the text after the trigger in the run of non-blank
// characters that ends at the caret. A memo link's "[[" takes blanks too (titles have them): its
// query is everything after the last "[[" of the line up to the caret, unless a "]" closed it.

export interface SuggestionQuery {
  /** The lower-cased text after the trigger. */
  query: string;
  /** The trigger and the text after it, as written. */
  text: string;
  /** Offset of the trigger in the document. */
  start: number;
}

const BLANK = /\s/;

/** `before` is the text of the caret's line up to the caret, which sits at document offset `caret`. */
export function suggestionQuery(before: string, caret: number, trigger: string): SuggestionQuery | null {
  if (trigger === "[[") {
    const at = before.lastIndexOf(trigger);
    const text = at < 0 ? "" : before.slice(at);
    if (at < 0 || text.includes("]")) return null;
    return { query: text.slice(trigger.length).toLowerCase(), text, start: caret - before.length + at };
  }
  let runStart = before.length;
  while (runStart > 0 && !BLANK.test(before[runStart - 1]!)) runStart -= 1;
  const run = before.slice(runStart);
  const at = run.lastIndexOf(trigger);
  if (at < 0) return null;
  const text = run.slice(at);
  return { query: text.slice(trigger.length).toLowerCase(), text, start: caret - run.length + at };
}
