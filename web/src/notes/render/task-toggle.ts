// A task box ticked in a rendered memo: the to-do area's line operation that writes the tick into the
// memo's text, registered once at start-up, since the note screens do not read the to-do grammar.
export type TaskToggle = (content: string, taskIndex: number, checked: boolean, now: Date) => string;

let registered: TaskToggle | undefined;

export function registerTaskToggle(toggle: TaskToggle | undefined): void {
  registered = toggle;
}

/** The registered operation; without one the boxes stay as the Markdown drew them, not to be ticked. */
export const taskToggle = (): TaskToggle | undefined => registered;
