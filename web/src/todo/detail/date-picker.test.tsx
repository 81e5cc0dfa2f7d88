// @vitest-environment jsdom
// The date dialog hands on only the changed fields and takes no time that does not read.
import { fireEvent, render, screen } from "@testing-library/react";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { changedFields } from "./date-values";
import { TaskDatePicker } from "./TaskDatePicker";

beforeAll(async () => {
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
});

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

describe("TaskDatePicker", () => {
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
