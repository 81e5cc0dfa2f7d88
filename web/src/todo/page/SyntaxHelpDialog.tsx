// "How to write to-dos": samples of the task line's syntax and what each means, in five blocks.
import { Dialog, useT } from "../../kit";

const BLOCKS: readonly (readonly [sample: string, key: string][])[] = [
  [
    ["- [ ] 事情", "todo.syntax.line"],
    ["@明天", "todo.syntax.at"],
  ],
  [
    ["📅 2026-09-05", "todo.syntax.due"],
    ["@开始明天", "todo.syntax.start"],
    ["@计划周五", "todo.syntax.planned"],
  ],
  [
    ["⏰ 2026-09-05 15:00", "todo.syntax.reminder"],
    ["🔁 every week", "todo.syntax.repeat"],
  ],
  [["⏫ 🔼 🔽 ⏬", "todo.syntax.priority"]],
  [
    ["✅ 2026-08-31", "todo.syntax.done"],
    ["- [x] … ❌ 日期", "todo.syntax.dropped"],
  ],
];

export function SyntaxHelpDialog({ open, onClose }: { open: boolean; onClose(): void }) {
  const t = useT();
  return (
    <Dialog open={open} onClose={onClose} title={t("todo.syntax.title")} className="todo-syntax">
      {BLOCKS.map((block, i) => (
        <div key={i} className="todo-syntax-block">
          {i > 0 && <hr />}
          {block.map(([sample, key]) => (
            <div key={key} className="todo-syntax-row">
              <code className="todo-syntax-sample">{sample}</code>
              <span>{t(key)}</span>
            </div>
          ))}
        </div>
      ))}
      <p className="todo-syntax-footer">{t("todo.syntax.footer")}</p>
    </Dialog>
  );
}
