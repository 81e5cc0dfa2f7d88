// The note a tidy creates: the draft and a link back to the voice memo it came from.
import { markAiGenerated, memoNamePrefix, type Memo } from "../../notes";

const two = (n: number) => String(n).padStart(2, "0");

/** The draft, a blank line and "[[memo:<id>|Voice note · <local time>]]", marked as the assistant's. */
export function tidyNoteText(content: string, memo: Pick<Memo, "name" | "createTime">, label: string): string {
  const id = (memo.name ?? "").slice(memoNamePrefix.length);
  let alias = label;
  if (memo.createTime) {
    const d = new Date(memo.createTime);
    if (!Number.isNaN(d.getTime()))
      alias += ` · ${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
  }
  alias = alias.replace(/[\]|\r\n]/g, " ").trim();
  return markAiGenerated(`${content}\n\n[[memo:${id}|${alias}]]`).content;
}
