// @vitest-environment jsdom
// The narrow composer with a recorder double: the live parse and its tools, limits, one store per
// press, the "Tidy this line" receipts, reminder presets, dictation and its start guard.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { VoiceRecorderOptions } from "../../voice";
import { addDays, formatLocalDate } from "../dates";
import { OPEN_TODO_COMPOSER, PageComposer } from "./PageComposer";
import type { SaveNewTask } from "./save-new-task";

const recorder = vi.hoisted(() => ({
  options: {} as VoiceRecorderOptions,
  recording: false,
  start: vi.fn(async () => {}),
  stop: vi.fn(async () => null),
  cancel: vi.fn(),
  micAnswers: [] as Array<() => void>,
}));
vi.mock("../../voice", () => ({
  useStopWhenInterrupted: () => undefined,
  useVoiceRecorder: (options: VoiceRecorderOptions) => {
    recorder.options = options;
    return {
      state: {
        isRecording: recorder.recording,
        isPaused: false,
        duration: 7,
        durationPrecise: 7,
        interrupted: false,
        backgrounded: false,
        finalizing: false,
      },
      start: recorder.start,
      stop: recorder.stop,
      cancel: recorder.cancel,
      mediaStream: null,
    };
  },
}));
vi.mock("../../frame/platform", async (load) => ({
  ...(await load<object>()),
  hasMicPermission: () => new Promise<undefined>((resolve) => recorder.micAnswers.push(() => resolve(undefined))),
}));

beforeAll(async () => {
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  recorder.recording = false;
  recorder.micAnswers = [];
  vi.clearAllMocks();
});

const today = formatLocalDate(new Date());
const tomorrow = addDays(today, 1);

function openComposer(answer: SaveNewTask = async () => true, day: string | null = null) {
  const onSubmit = vi.fn(answer);
  const view = render(<PageComposer day={day} saveNewTask={onSubmit} />);
  const open = () => act(() => void window.dispatchEvent(new Event(OPEN_TODO_COMPOSER)));
  open();
  const title = () => screen.getByRole("textbox", { name: "Write a to-do" }) as HTMLTextAreaElement;
  return {
    onSubmit,
    view,
    open,
    title,
    note: () => screen.getByRole("textbox", { name: "Add details" }) as HTMLInputElement,
    type: (text: string) => fireEvent.change(title(), { target: { value: text } }),
    pressed: (name: string) => screen.getByRole("button", { name }).getAttribute("aria-pressed"),
    receipt: () => screen.getByRole("status").textContent,
    add: () => act(async () => void fireEvent.click(screen.getByRole("button", { name: "Add to-do" }))),
    dictate: () => act(async () => void fireEvent.click(screen.getByRole("button", { name: "Dictate a to-do" }))),
    answerMic: () => act(async () => recorder.micAnswers.shift()!()),
    isOpen: () => screen.queryByRole("dialog", { name: "New to-do" }) !== null,
  };
}

describe("the composer", () => {
  it("parses the title as it is typed and stores the rest of the words with what was read", async () => {
    const c = openComposer();
    expect(screen.queryByRole("button", { name: "Add to-do" })).toBeNull();
    c.type("明天下午3点 交报告 !高");
    expect([c.pressed("Date"), c.pressed("Reminder"), c.pressed("Priority")]).toEqual(["true", "true", "true"]);
    await c.add();
    expect(c.onSubmit).toHaveBeenCalledWith(
      { title: "交报告", scheduled: tomorrow, reminder: `${tomorrow} 15:00`, priority: "high" },
      { kind: "transient", title: "Transient task" },
    );
    expect(c.isOpen()).toBe(false);
    c.open();
    expect(c.title().value).toBe("");
  });

  it("prefills the selected day into an undated draft; a date chosen by hand wins over the title's", async () => {
    const c = openComposer(undefined, "2026-05-20");
    c.type("明天 交报告");
    await c.add();
    expect(c.onSubmit.mock.calls[0]![0]).toEqual({ title: "交报告", scheduled: "2026-05-20" });
  });

  it("sends nothing for blank titles, and refuses titles and notes over their limits", () => {
    const c = openComposer();
    c.type("   ");
    expect(screen.queryByRole("button", { name: "Add to-do" })).toBeNull();
    expect(screen.getByRole("button", { name: "Dictate a to-do" })).toBeTruthy();
    expect([c.title().maxLength, c.note().maxLength]).toEqual([160, 500]);
  });

  it("stores one draft per press while a slow send runs, and keeps the text when the store fails", async () => {
    let settle: (stored: boolean) => void = () => {};
    const c = openComposer(() => new Promise<boolean>((resolve) => (settle = resolve)));
    c.type("water plants");
    fireEvent.change(c.note(), { target: { value: "  the ferns  " } });
    await c.add();
    await c.add();
    expect(c.onSubmit).toHaveBeenCalledOnce();
    expect(c.onSubmit.mock.calls[0]![0]).toEqual({ title: "water plants", note: "the ferns" });
    await act(async () => settle(false));
    expect(c.isOpen()).toBe(true);
    expect(c.title().value).toBe("water plants");
  });

  it("Tidy this line takes the phrases out of the title, or says there is nothing to tidy", () => {
    const c = openComposer();
    c.type("交报告 !高");
    fireEvent.click(screen.getByRole("button", { name: "Tidy this line" }));
    expect([c.title().value, c.receipt()]).toEqual(["交报告", "Tidied up"]);
    fireEvent.click(screen.getByRole("button", { name: "Date" }));
    fireEvent.click(screen.getAllByRole("gridcell", { name: "15" }).find((cell) => !cell.hasAttribute("data-outside"))!);
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    c.type("周五");
    fireEvent.click(screen.getByRole("button", { name: "Tidy this line" }));
    expect([c.title().value, c.receipt()]).toEqual(["周五", "Nothing to tidy up"]);
    c.type("x");
    expect(c.receipt()).toBe("");
  });

  it("a reminder preset counts from the effective date and goes with the task", async () => {
    const c = openComposer();
    c.type("明天下午3点 交报告");
    fireEvent.click(screen.getByRole("button", { name: "Reminder" }));
    fireEvent.click(screen.getByRole("radio", { name: "1 hour before" }));
    await c.add();
    expect(c.onSubmit.mock.calls[0]![0]).toEqual({ title: "交报告", scheduled: tomorrow, reminder: `${tomorrow} 08:00` });
  });

  it("a priority chosen by hand wins; None clears the parsed one", async () => {
    const c = openComposer();
    c.type("交报告 !高");
    fireEvent.click(screen.getByRole("button", { name: "Priority" }));
    fireEvent.click(screen.getByRole("menuitemradio", { name: "None" }));
    expect(c.pressed("Priority")).toBe("false");
    await c.add();
    expect(c.onSubmit.mock.calls[0]![0]).toEqual({ title: "交报告" });
  });
});

describe("dictation in the composer", () => {
  it("shows interim words in the title, tidies the final transcript in, and reports what went wrong", async () => {
    const c = openComposer();
    await c.dictate();
    await c.answerMic();
    expect(recorder.start).toHaveBeenCalledOnce();
    act(() => recorder.options.onInterimText!("明天 交"));
    expect(c.title().value).toBe("明天 交");
    act(() => recorder.options.onTranscript!("明天 交报告", { transcribeFailed: false, heardSpeech: true }));
    expect(c.title().value).toBe("交报告");
    expect(c.pressed("Date")).toBe("true");

    for (const [run, text] of [
      [() => recorder.options.onTranscript!("", { transcribeFailed: false, heardSpeech: false }), "Didn't catch that — say it again"],
      [
        () => recorder.options.onTranscript!(" ", { transcribeFailed: true, heardSpeech: false }),
        "Network error. Please check your connection.",
      ],
      [
        () => recorder.options.onError!(new Error("Microphone permission denied")),
        "Microphone permission denied. Please allow access in system settings.",
      ],
      [() => recorder.options.onError!(new Error("No microphone found")), "Recording couldn't start"],
    ] as const) {
      c.type("");
      await c.dictate();
      await c.answerMic();
      act(run);
      expect(c.receipt()).toBe(text);
    }
  });

  it("a discard or a second start voids a pending start", async () => {
    const c = openComposer();
    await c.dictate();
    act(() => void fireEvent.keyDown(document, { key: "Escape" }));
    expect(c.isOpen()).toBe(false);
    expect(recorder.cancel).toHaveBeenCalledOnce();
    await c.answerMic();
    expect(recorder.start).not.toHaveBeenCalled();

    c.open();
    await c.dictate();
    await c.dictate();
    await c.answerMic();
    await c.answerMic();
    expect(recorder.start).toHaveBeenCalledOnce();

    act(() => void fireEvent.keyDown(document, { key: "Escape" }));
    act(() => recorder.options.onTranscript!("late words", { transcribeFailed: false, heardSpeech: true }));
    c.open();
    expect(c.title().value).toBe("");
  });

  it("while recording the sheet refuses to close and the title is read-only", async () => {
    const c = openComposer();
    recorder.recording = true;
    c.view.rerender(<PageComposer day={null} saveNewTask={c.onSubmit} />);
    expect(screen.getByText("0:07")).toBeTruthy();
    expect(c.title().readOnly).toBe(true);
    expect(c.title().placeholder).toBe("Listening…");
    act(() => void fireEvent.keyDown(document, { key: "Escape" }));
    expect(c.isOpen()).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Stop recording" }));
    expect(recorder.stop).toHaveBeenCalledOnce();
  });
});
