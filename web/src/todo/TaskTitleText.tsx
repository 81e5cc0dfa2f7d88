// A task's title with each inline #tag drawn as a small chip.
import { memo } from "react";

const TAG = /(^|\s)(#[^\s#]+)/g;

/** Drawn again only when the text changes. */
export const TaskTitleText = memo(function TaskTitleText({ text }: { text: string }) {
  const parts: (string | { tag: string })[] = [];
  let at = 0;
  for (const m of text.matchAll(TAG)) {
    const start = m.index + m[1]!.length;
    if (start > at) parts.push(text.slice(at, start));
    parts.push({ tag: m[2]!.slice(1) });
    at = start + m[2]!.length;
  }
  if (at < text.length) parts.push(text.slice(at));
  return (
    <span className="todo-title-text">
      {parts.map((part, i) =>
        typeof part === "string" ? (
          part
        ) : (
          <span key={i} className="todo-title-tag" title={`#${part.tag}`}>
            #{part.tag}
          </span>
        ),
      )}
    </span>
  );
});
