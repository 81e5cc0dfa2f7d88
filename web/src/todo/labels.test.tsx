// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { i18n, setInterfaceLanguage } from "../kit/i18n";
import { localFlag, longDayLabel, priorityQuadrantLabel, PRIORITY_NUMERALS, shortDayLabel } from ".";

afterEach(() => {
  cleanup();
  localStorage.clear();
});

describe("local flag", () => {
  function mountTwo(flag: ReturnType<typeof localFlag>) {
    const seen: Record<string, boolean> = {};
    const setters: Record<string, (on: boolean) => void> = {};
    function User({ name }: { name: string }) {
      const { enabled, setEnabled } = flag.useFlag();
      seen[name] = enabled;
      setters[name] = setEnabled;
      return null;
    }
    render(
      <>
        <User name="a" />
        <User name="b" />
      </>,
    );
    return { seen, setters };
  }

  it.each([
    ["1", false, true],
    ["0", true, false],
    ["true", true, false],
    [null, true, true],
    [null, false, false],
  ])("stored %j with default %j reads %j", (stored, defaultValue, enabled) => {
    if (stored !== null) localStorage.setItem("flag", stored);
    expect(mountTwo(localFlag("flag", defaultValue)).seen.a).toBe(enabled);
  });

  it("stores only a value other than the default and tells every user", () => {
    const { seen, setters } = mountTwo(localFlag("flag", true));
    act(() => setters.a!(false));
    expect(localStorage.getItem("flag")).toBe("0");
    expect(seen).toEqual({ a: false, b: false });
    act(() => setters.b!(true));
    expect(localStorage.getItem("flag")).toBeNull();
    expect(seen).toEqual({ a: true, b: true });
  });
});

describe("day labels", () => {
  const now = new Date(2026, 2, 3, 23, 30);
  const t = (key: string) => key;
  it.each([
    ["2026-03-03", "todo.group.today"],
    ["2026-03-04", "todo.day-tomorrow"],
    ["2026-03-02", "todo.day-yesterday"],
    ["2026-03-05", "Thu"],
    ["2026-03-09", "Mon"],
    ["2026-03-10", "Mar 10"],
    ["2026-02-27", "Feb 27"],
    ["2027-01-05", "Jan 5, 2027"],
  ])("short label of %s", (date, label) => {
    expect(shortDayLabel(date, now, t, "en")).toBe(label);
  });

  it("writes the long date in the language asked", () => {
    expect(longDayLabel("2026-03-04 09:00", now, t, "en")).toBe("todo.day-tomorrow");
    expect(longDayLabel("2026-03-10", now, t, "en")).toBe("Tuesday, March 10, 2026");
    expect(longDayLabel("2026-03-10", now, t, "zh-Hans")).toBe("2026年3月10日星期二");
  });

  it("names the priority quadrants and near days in the interface language", async () => {
    await setInterfaceLanguage("en");
    const text = (key: string) => i18n.t(key);
    expect((["high", "medium", "low", "lowest"] as const).map((p) => `${PRIORITY_NUMERALS[p]} ${priorityQuadrantLabel(p, text)}`)).toEqual([
      "I Important & urgent",
      "II Important, not urgent",
      "III Urgent, not important",
      "IV Neither important nor urgent",
    ]);
    expect(shortDayLabel("2026-03-02", now, text, "en")).toBe("Yesterday");
  });
});
