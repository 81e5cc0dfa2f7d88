// @vitest-environment jsdom
// Reminder presets: the base time from the due or the planned date, the values presets give, a
// stored value read back to its preset, the detail's reminder row and the preset dialog.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../../frame/testing/fake-shell";
import { matchReminderPreset, presetReminder, REMINDER_PRESETS, reminderBase } from "./presets";
import { ReminderPicker } from "./ReminderPicker";
import { ReminderRow } from "./ReminderRow";

const REQUEST = "plugin:quilvane-reminders|request_permission";
let shell: FakeShell | undefined;
const requests = () => (shell?.calls ?? []).filter((call) => call.cmd === REQUEST);

beforeAll(async () => {
  await (await import("../../../kit/i18n")).setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  shell?.remove();
  shell = undefined;
  localStorage.clear();
});

const preset = (id: string) => REMINDER_PRESETS.find((p) => p.id === id)!;

describe("reminder presets", () => {
  it.each([
    ["due without a time counts from 09:00", "2026-03-05", "", "before-1d", "2026-03-04 09:00"],
    ["due without a time, on time", "2026-03-05", "", "on-time", "2026-03-05 09:00"],
    ["planned date with a time when there is no due value", "", "2026-03-05 14:30", "before-30m", "2026-03-05 14:00"],
    ["the due value wins over the planned one", "2026-03-07 10:00", "2026-03-05 14:30", "before-1h", "2026-03-07 09:00"],
    ["day and month move back", "2026-03-01 00:10", "", "before-30m", "2026-02-28 23:40"],
    ["two days back across a year end", "2027-01-01", "", "before-2d", "2026-12-30 09:00"],
  ])("%s", (_, due, scheduled, id, expected) => {
    const base = reminderBase(due, scheduled)!;
    expect(presetReminder(base, preset(id))).toBe(expected);
    expect(matchReminderPreset(expected, base)?.id).toBe(id);
  });

  it.each([
    ["neither value", "", ""],
    ["an unreadable date", "tomorrow", ""],
    ["an unreadable time", "2026-03-05 nine", ""],
  ])("no base with %s", (_, due, scheduled) => {
    expect(reminderBase(due, scheduled)).toBeNull();
    expect(matchReminderPreset("2026-03-05 09:00", reminderBase(due, scheduled))).toBeNull();
  });

  it("reads stored values back to their preset, the first in table order, or none", () => {
    const base = reminderBase("2026-03-05", undefined);
    expect(matchReminderPreset("2026-03-05 08:55", base)?.id).toBe("before-5m");
    expect(matchReminderPreset("2026-03-05 08:00", base)?.id).toBe("before-1h");
    expect(matchReminderPreset("2026-03-05 08:00 ", base)).toBeNull();
    expect(matchReminderPreset("2026-03-05 8:00", base)).toBeNull();
    expect(matchReminderPreset("", base)).toBeNull();
  });
});

const rowProps = { taskText: "file taxes", onChange: () => {} };

describe("the reminder row", () => {
  it("names the preset with the reminder below it", () => {
    render(<ReminderRow {...rowProps} value="2026-03-05 08:55" due="2026-03-05" scheduled="" />);
    const row = screen.getByRole("button", { name: /Reminder/ });
    expect(row.textContent).toContain("5 minutes before");
    expect(row.querySelector("small")!.textContent).toMatch(/08:55$/);
  });

  it.each([
    ["2026-03-06 10:00", "Reminds before due"],
    ["2026-03-04", "Reminds after due"],
    ["", null],
  ])("a reminder that is no preset, due %j", (due, sub) => {
    render(<ReminderRow {...rowProps} value="2026-03-05 08:00" due={due} scheduled="" />);
    const row = screen.getByRole("button", { name: /Reminder/ });
    expect(row.textContent).toContain("08:00");
    expect(row.querySelector("small")?.textContent ?? null).toBe(sub);
  });

  it("shows the hint with its settings link only when notifications are refused", () => {
    const open = vi.fn();
    const { rerender } = render(
      <ReminderRow {...rowProps} value="" due="" scheduled="" permission="granted" openReminderSettings={open} />,
    );
    expect(screen.queryByText(/Notifications are off/)).toBeNull();
    rerender(<ReminderRow {...rowProps} value="" due="" scheduled="" permission="denied" openReminderSettings={open} />);
    fireEvent.click(screen.getByRole("button", { name: "Open settings" }));
    expect(open).toHaveBeenCalledOnce();
  });

  it("saves the chosen preset into the draft and clears with None", () => {
    const onChange = vi.fn();
    render(<ReminderRow taskText="call" value="" due="" scheduled="2026-03-05 14:30" onChange={onChange} />);
    fireEvent.click(screen.getByRole("button", { name: /Reminder/ }));
    fireEvent.click(screen.getByRole("radio", { name: "30 minutes before" }));
    expect(onChange).toHaveBeenLastCalledWith("2026-03-05 14:00");
    expect(screen.queryByRole("radiogroup")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: /Reminder/ }));
    fireEvent.click(screen.getByRole("radio", { name: "None" }));
    expect(onChange).toHaveBeenLastCalledWith("");
  });
});

function openPicker(props: Partial<Parameters<typeof ReminderPicker>[0]>) {
  const on = { onSave: vi.fn(), onClear: vi.fn(), onOpenChange: vi.fn() };
  render(<ReminderPicker open taskText="call" value="" now={new Date(2026, 2, 5, 12, 0)} anchor={null} {...on} {...props} />);
  const checked = () => screen.getAllByRole("radio").find((r) => r.getAttribute("aria-checked") === "true")!.textContent;
  return { ...on, checked };
}

describe("the preset dialog", () => {
  it("without a date: presets disabled, None checked, the note asks for a date, a stored value still shown", () => {
    const { checked } = openPicker({ value: "2026-03-05 08:00" });
    expect(checked()).toBe("None");
    expect(screen.getAllByRole("radio").filter((r) => (r as HTMLButtonElement).disabled)).toHaveLength(6);
    expect(screen.getByText("Set a planned or due date first")).toBeTruthy();
    expect(screen.getByText(/^Current: /).textContent).toMatch(/08:00$/);
  });

  it("checks the stored preset, else 5 minutes before", () => {
    expect(openPicker({ value: "2026-03-04 09:00", due: "2026-03-05" }).checked()).toBe("1 day before");
    cleanup();
    expect(openPicker({ value: "2026-03-05 07:00", due: "2026-03-05" }).checked()).toBe("5 minutes before");
    expect(screen.getByText(/^Current: /)).toBeTruthy();
  });

  it("asks for the permission once, for a preset still ahead; a past one is saved without asking", async () => {
    shell = installFakeShell({ answers: { [REQUEST]: "granted" } });
    const past = openPicker({ due: "2026-03-05 11:00" });
    fireEvent.click(screen.getByRole("radio", { name: "On time" }));
    expect(past.onSave).toHaveBeenCalledWith("2026-03-05 11:00");
    expect(requests()).toHaveLength(0);
    cleanup();
    for (let i = 0; i < 2; i++) {
      openPicker({ due: "2026-03-06" });
      await act(async () => void fireEvent.click(screen.getByRole("radio", { name: "1 hour before" })));
      cleanup();
    }
    expect(requests()).toHaveLength(1);
    expect(localStorage.getItem("quilvane.todo.reminder-permission-asked.v1")).toBe("1");
  });
});
