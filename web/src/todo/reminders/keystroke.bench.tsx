// @vitest-environment jsdom
import { act, fireEvent, render } from "@testing-library/react";
import { useState } from "react";
import { afterAll, beforeAll, bench, describe } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";
import { TaskDetailPanel } from "../detail/TaskDetailPanel";
import type { TodoItem } from "../todo-items";
import { useReminderAccess } from "./use-reminder-access";
import { useReminderScheduling } from "./use-reminder-scheduling";

// A keystroke in the detail's title while the page holds 10,000 tasks, beside the same keystroke
// with none of them carrying a reminder. The reminders plugin is a shell double answering as the
// desktop's does.
const pad2 = (n: number) => String(n).padStart(2, "0");
const soon = new Date(Date.now() + 86_400_000);
const tasks = (withReminders: boolean): TodoItem[] =>
  Array.from({ length: 10_000 }, (_, n) => ({
    text: `task ${n} with a few words`,
    checked: n % 4 === 1,
    taskIndex: n % 3,
    memoName: `rarid/m${Math.floor(n / 3)}`,
    memoUid: `m${Math.floor(n / 3)}`,
    sourceContent: `- [ ] task ${n} with a few words`,
    reminder:
      withReminders && n % 20 === 0
        ? `${soon.getFullYear()}-${pad2(soon.getMonth() + 1)}-${pad2(soon.getDate())} ${pad2(n % 24)}:${pad2(n % 60)}`
        : undefined,
  }));
const ignore = () => undefined;

function Page({ items }: { items: TodoItem[] }) {
  const [, rerender] = useState(0);
  useReminderScheduling({
    access: useReminderAccess(),
    items,
    loading: false,
    isError: false,
    lists: [],
    bodyFallback: "To-do",
    onFired: ignore,
    onTapped: ignore,
  });
  return (
    <div onInput={() => rerender((n) => n + 1)}>
      <TaskDetailPanel
        item={items[0]!}
        stale={false}
        onWrite={ignore}
        onSaveTransient={ignore}
        onSetList={ignore}
        onComplete={ignore}
        onSkip={ignore}
        onDetachOnce={ignore}
        onOpenNote={ignore}
      />
    </div>
  );
}

function keystrokes(withReminders: boolean) {
  let title: HTMLTextAreaElement;
  let n = 0;
  return {
    mount: () => {
      const view = render(<Page items={tasks(withReminders)} />);
      title = view.container.querySelector<HTMLTextAreaElement>(".todo-detail-title")!;
      return view;
    },
    type: () => act(() => void fireEvent.change(title, { target: { value: `task 0 with a few words ${n++ % 10}` } })),
  };
}

const scheduled = keystrokes(true);
const plain = keystrokes(false);
let unmount: Array<() => void> = [];
let shell: FakeShell | undefined;
beforeAll(() => {
  const plugin = "plugin:quilvane-reminders|";
  shell = installFakeShell({
    answers: {
      [`${plugin}capabilities`]: { supportsSystemNotifications: true },
      [`${plugin}permission_state`]: "granted",
      [`${plugin}sync_reminders`]: null,
      [`${plugin}take_pending_events`]: { fired: [], tapped: [] },
    },
  });
  unmount = [scheduled.mount().unmount, plain.mount().unmount];
});
afterAll(() => {
  unmount.forEach((run) => run());
  shell?.remove();
});

describe("a keystroke in the detail's title over 10,000 tasks, 500 with reminders, beside none with reminders", () => {
  bench("without reminders (reference)", plain.type, { time: 2000, warmupTime: 1000 });
  bench("with the reminder schedule", scheduled.type, { time: 2000, warmupTime: 1000 });
});
