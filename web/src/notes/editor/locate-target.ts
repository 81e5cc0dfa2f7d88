// A task to show when a memo's editor next opens: the caller remembers (memo name, task index),
// and the next editor that opens on that memo takes it once and puts the caret after the task's
// title. Where a task's title ends is the to-do text layer's business: it registers that lookup.

type TitleEnd = (content: string, taskIndex: number) => number | null;

let target: { memo: string; taskIndex: number } | undefined;
let titleEnd: TitleEnd | undefined;

export const editorLocateTarget = {
  set(memo: string, taskIndex: number): void {
    target = { memo, taskIndex };
  },
  /** The task index remembered for `memo`, forgotten once taken. */
  take(memo: string): number | undefined {
    if (!target || target.memo !== memo) return undefined;
    const { taskIndex } = target;
    target = undefined;
    return taskIndex;
  },
  /** Registers the lookup of the offset just after a task's title (`taskTitleEnd`). */
  setTitleEnd(lookup: TitleEnd | undefined): void {
    titleEnd = lookup;
  },
  /** The caret offset for a taken target in `content`, or none. */
  offsetIn(content: string, taskIndex: number): number | null {
    return titleEnd ? titleEnd(content, taskIndex) : null;
  },
};
