// @vitest-environment jsdom
// The date dialog hands on only the changed fields, takes no time that does not read, and keeps a
// due time on the planned day no earlier than the planned time.
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { changedFields, pickedDay } from "./date-values";
import { TaskDatePicker } from "./TaskDatePicker";

beforeAll(async () => {
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
});
afterEach(cleanup);

describe("changedFields", () => {
  it.each([
    [{}, {}],
    [{ due: { date: "2026-05-02", time: "" } }, { due: "2026-05-02" }],
    [{ scheduled: { date: "2026-05-01", time: "10:00" } }, {}],
    [{ scheduled: { date: "", time: "" } }, { scheduled: null }],
    [{ due: { date: "2026-05-01", time: "09:30" } }, { due: "2026-05-01 09:30" }],
  ])("%j", (edited, want) => {
    expect(changedFields(["scheduled", "due"], { scheduled: "2026-05-01 10:00" }, edited)).toEqual(want);
  });
});

describe("pickedDay", () => {
  const at = (text: string) => ({ date: text.slice(0, 10), time: text.slice(11) });
  it.each([
    ["due", { scheduled: "2026-05-01 10:00", due: "2026-04-30 09:00" }, "2026-05-01", "2026-05-01 10:00"],
    ["due", { scheduled: "2026-05-01 10:00", due: "2026-04-30 11:00" }, "2026-05-01", "2026-05-01 11:00"],
    ["due", { scheduled: "2026-05-01 10:00", due: "2026-04-30 09:00" }, "2026-05-02", "2026-05-02 09:00"],
    ["due", { scheduled: "2026-05-01 10:00", due: "2026-04-30" }, "2026-05-01", "2026-05-01 "],
    ["scheduled", { scheduled: "2026-04-29 18:00", due: "2026-05-01 09:00" }, "2026-05-01", "2026-05-01 09:00"],
  ] as const)("%s of %j picked on %s", (field, values, day, want) => {
    const edited = { scheduled: at(values.scheduled), due: at(values.due) };
    const picked = pickedDay(edited, field, day);
    expect(`${picked.date} ${picked.time}`).toBe(want);
  });
});

describe("TaskDatePicker", () => {
  it("a due date picked on the planned day takes the planned time when its own is earlier", () => {
    const onConfirm = vi.fn();
    render(
      <TaskDatePicker
        open
        onClose={() => {}}
        taskText="call Ann"
        fields={["scheduled", "due"]}
        values={{ scheduled: "2026-05-01 10:00", due: "2026-04-30 09:00" }}
        initialField="due"
        now={new Date(2026, 3, 20)}
        onConfirm={onConfirm}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Next month" }));
    fireEvent.click(screen.getAllByRole("gridcell").find((cell) => cell.textContent === "1" && !cell.hasAttribute("data-outside"))!);
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    expect(onConfirm).toHaveBeenCalledWith({ due: "2026-05-01 10:00" });
  });

  it("keeps a time that does not read, says why and confirms nothing until it reads", () => {
    const onConfirm = vi.fn();
    render(
      <TaskDatePicker
        open
        onClose={() => {}}
        taskText="call Ann"
        fields={["scheduled", "due"]}
        values={{ due: "2026-05-01" }}
        initialField="due"
        now={new Date(2026, 4, 1)}
        onConfirm={onConfirm}
      />,
    );
    const time = screen.getByPlaceholderText("Not set");
    fireEvent.change(time, { target: { value: "25:70" } });
    expect((time as HTMLInputElement).value).toBe("25:70");
    expect(screen.getByRole("alert").textContent).toBe("Write the time as HH:MM, for example 09:30");
    expect(screen.getByRole("button", { name: "Confirm" }).hasAttribute("disabled")).toBe(true);
    fireEvent.change(time, { target: { value: "14:30" } });
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    expect(onConfirm).toHaveBeenCalledWith({ due: "2026-05-01 14:30" });
  });
});
