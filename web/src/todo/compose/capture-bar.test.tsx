// @vitest-environment jsdom
// The capture bar: what the chip shows as the line is typed, the menu's date and priority choices,
// the Enter rules, and the page's quick-capture draft with its default day.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { CaptureChoices } from "../capture";
import { quickCaptureDraft } from "./quick-capture";
import { TodoCaptureBar } from "./TodoCaptureBar";

beforeAll(async () => {
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
});
afterEach(cleanup);

const FRIDAY = new Date(2026, 4, 22);

describe("quick capture's draft", () => {
  it.each<[string, string, CaptureChoices, string | undefined, object | null]>([
    ["no date typed: the default day", "buy milk", {}, "2026-05-20", { title: "buy milk", scheduled: "2026-05-20" }],
    ["no default day: no date", "buy milk", {}, undefined, { title: "buy milk" }],
    ["a typed date wins", "明天 buy milk", {}, "2026-05-20", { title: "buy milk", scheduled: "2026-05-23" }],
    [
      "a time alone gives today and the reminder, not the default day",
      "9点 call",
      {},
      "2026-05-20",
      { title: "call", scheduled: "2026-05-22", reminder: "2026-05-22 09:00" },
    ],
    ["a cleared date stays cleared", "今天 9点 开会", { scheduled: "" }, "2026-05-20", { title: "开会" }],
    [
      "a picked date takes the time along",
      "今天 9点 开会",
      { scheduled: "2026-05-23" },
      undefined,
      { title: "开会", scheduled: "2026-05-23", reminder: "2026-05-23 09:00" },
    ],
    ["a picked priority", "call !高", { priority: "low" }, undefined, { title: "call", priority: "low" }],
    ["nothing left for a title", "周五 19:30", {}, "2026-05-20", null],
    ["a line the parser reads nothing from is the title as typed", "  5号楼开会  ", {}, undefined, { title: "5号楼开会" }],
  ])("%s", (_, text, choices, defaultDay, draft) => {
    expect(quickCaptureDraft(text, choices, FRIDAY, defaultDay)?.draft ?? null).toEqual(draft);
  });

  it("goes to the chosen list, else the active one, else none", () => {
    expect(quickCaptureDraft("a", { listUid: "" }, FRIDAY, undefined, "l-2")!.listUid).toBe("");
    expect(quickCaptureDraft("a", { listUid: "l-1" }, FRIDAY, undefined, "l-2")!.listUid).toBe("l-1");
    expect(quickCaptureDraft("a", {}, FRIDAY, undefined, "l-2")!.listUid).toBe("l-2");
    expect(quickCaptureDraft("a", {}, FRIDAY, undefined)!.listUid).toBe("");
  });
});

function openBar(answer: (text: string, choices: CaptureChoices) => Promise<boolean> = async () => true, defaultDay?: string) {
  const onSubmit = vi.fn(answer);
  render(
    <TodoCaptureBar
      now={FRIDAY}
      lists={[{ uid: "l-1", name: "Home", color: "teal" } as never]}
      defaultDay={defaultDay}
      onSubmit={onSubmit}
    />,
  );
  const input = screen.getByRole("textbox") as HTMLInputElement;
  return {
    onSubmit,
    input,
    type: (text: string) => fireEvent.change(input, { target: { value: text } }),
    chip: () => screen.getByTestId("capture-chip").textContent,
    enter: () => act(async () => void fireEvent.submit(input.form!)),
    menu: (name: string | RegExp) => {
      if (!screen.queryByRole("menu")) fireEvent.click(screen.getByTestId("capture-chip"));
      fireEvent.click(screen.queryByRole("button", { name }) ?? screen.getByRole("menuitem", { name }));
    },
  };
}

describe("the capture bar", () => {
  it("shows what the line says on every keystroke, else the default day", () => {
    const bar = openBar(undefined, "2026-05-20");
    expect(bar.chip()).toBe("05-20");
    bar.type("明天下午4点 交报告");
    expect(bar.chip()).toBe("Tomorrow 16:00");
    bar.type("明天下午4点 交报告 !高");
    expect(screen.getByTestId("capture-chip").querySelectorAll("svg")).toHaveLength(2);
    expect(bar.input.placeholder).toBe("Add a task to “All lists”, press Enter");
  });

  it("周五 19:30 on a Friday leaves no title: Enter does nothing", async () => {
    const bar = openBar();
    bar.type("周五 19:30");
    expect(bar.chip()).toBe("Fri 19:30");
    await bar.enter();
    expect(bar.onSubmit).not.toHaveBeenCalled();
    bar.type("   ");
    await bar.enter();
    expect(bar.onSubmit).not.toHaveBeenCalled();
  });

  it("Tomorrow after 今天 9点 开会 moves the time along; Enter hands over the choices", async () => {
    const bar = openBar();
    bar.type("今天 9点 开会");
    expect(bar.chip()).toBe("Today 09:00");
    bar.menu("Tomorrow");
    expect(bar.chip()).toBe("Tomorrow 09:00");
    await bar.enter();
    const [text, choices] = bar.onSubmit.mock.calls[0]!;
    expect(quickCaptureDraft(text, choices, FRIDAY, undefined)).toEqual({
      draft: { title: "开会", scheduled: "2026-05-23", reminder: "2026-05-23 09:00" },
      listUid: "",
    });
    expect(bar.input.value).toBe("");
    expect(bar.chip()).toBe("No date");
  });

  it("Clear date shows No date and drops the reminder", async () => {
    const bar = openBar(undefined, "2026-05-20");
    bar.type("今天 9点 开会");
    bar.menu("Clear date");
    expect(bar.chip()).toBe("No date");
    fireEvent.click(screen.getByTestId("capture-chip"));
    expect(screen.queryByRole("menuitem", { name: "Clear date" })).toBeNull();
    await bar.enter();
    const [text, choices] = bar.onSubmit.mock.calls[0]!;
    expect(quickCaptureDraft(text, choices, FRIDAY, "2026-05-20")!.draft).toEqual({ title: "开会" });
  });

  it("a priority and a list from the menu go with the line", async () => {
    const bar = openBar();
    bar.type("call Ann");
    bar.menu(/Urgent, not important/);
    expect(screen.getByRole("button", { name: /Urgent, not important/ }).getAttribute("aria-pressed")).toBe("true");
    bar.menu(/^List · No list/);
    fireEvent.click(screen.getByRole("menuitemradio", { name: "Home" }));
    expect(bar.input.placeholder).toBe("Add a task to “Home”, press Enter");
    await bar.enter();
    expect(bar.onSubmit.mock.calls[0]![1]).toEqual({ priority: "low", listUid: "l-1" });
  });

  it("a change of the page's active list resets the list choice", async () => {
    const props = {
      now: FRIDAY,
      lists: [
        { uid: "l-1", name: "Home" },
        { uid: "l-2", name: "Work" },
      ] as never[],
      onSubmit: vi.fn(async () => false),
    };
    const view = render(<TodoCaptureBar {...props} activeListUid="l-2" />);
    const input = screen.getByRole("textbox") as HTMLInputElement;
    expect(input.placeholder).toBe("Add a task to “Work”, press Enter");
    fireEvent.click(screen.getByTestId("capture-chip"));
    fireEvent.click(screen.getByRole("menuitem", { name: /^List · Work/ }));
    fireEvent.click(screen.getByRole("menuitemradio", { name: "Home" }));
    expect(input.placeholder).toBe("Add a task to “Home”, press Enter");
    view.rerender(<TodoCaptureBar {...props} activeListUid={undefined} />);
    expect(input.placeholder).toBe("Add a task to “All lists”, press Enter");
  });

  it("keeps text and choices when the page answers false; a true answer clears them", async () => {
    let answer = false;
    const bar = openBar(async () => answer);
    bar.type("今天 开会");
    bar.menu("Tomorrow");
    await bar.enter();
    expect([bar.input.value, bar.chip()]).toEqual(["今天 开会", "Tomorrow"]);
    answer = true;
    await bar.enter();
    expect([bar.input.value, bar.chip()]).toEqual(["", "No date"]);
    expect(bar.onSubmit).toHaveBeenCalledTimes(2);
  });

  it("a second Enter while the first is being stored sends nothing", async () => {
    let settle: (stored: boolean) => void = () => {};
    const bar = openBar(() => new Promise<boolean>((resolve) => (settle = resolve)));
    bar.type("water plants");
    await bar.enter();
    await bar.enter();
    expect(bar.onSubmit).toHaveBeenCalledOnce();
    await act(async () => settle(true));
    expect(bar.input.value).toBe("");
  });

  it("Choose a date… picks any day, dates only", () => {
    const bar = openBar();
    bar.type("trip");
    bar.menu("Choose a date…");
    const dialog = screen.getByRole("dialog");
    expect(dialog.textContent).toContain("trip");
    expect(screen.queryByText("Time")).toBeNull();
    fireEvent.click(screen.getAllByRole("gridcell", { name: "5" }).find((cell) => !cell.hasAttribute("data-outside"))!);
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    expect(bar.chip()).toBe("05-05");
  });
});
