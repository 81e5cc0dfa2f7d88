import { describe, expect, it } from "vitest";
import { captureDateLabel, formatCapturedTask, mergeCaptureChoices, parseCaptureText, parseDatePhrase, parseTimePhrase } from ".";

const at = (date: string) => {
  const [y, m, d] = date.split("-").map(Number);
  return new Date(y!, m! - 1, d!, 10);
};
// Tuesday.
const TUE = "2026-03-03";

describe("capture parser", () => {
  it.each([
    ["明天下午4点 交报告 !高", TUE, { title: "交报告", priority: "high", scheduled: "2026-03-04", reminder: "2026-03-04 16:00" }],
    ["周五 19:30", "2026-03-06", { title: "", scheduled: "2026-03-13", reminder: "2026-03-13 19:30" }],
    ["5号楼开会", TUE, { title: "5号楼开会" }],
    ["12月25日开会", TUE, { title: "12月25日开会" }],
    ["12月25日 开会", TUE, { title: "开会", scheduled: "2026-12-25" }],
    ["2月1日 复盘", TUE, { title: "复盘", scheduled: "2027-02-01" }],
    ["每周一例会", TUE, { title: "每周一例会" }],
    ["本周五 交", TUE, { title: "本周五 交" }],
    ["下周一 例会", "2026-03-02", { title: "例会", scheduled: "2026-03-09" }],
    ["下周日", "2026-03-02", { title: "", scheduled: "2026-03-15" }],
    ["下周日", "2026-03-01", { title: "", scheduled: "2026-03-08" }],
    ["3点 开会", TUE, { title: "开会", scheduled: TUE, reminder: `${TUE} 03:00` }],
    ["凌晨2点 起床", TUE, { title: "凌晨 起床", scheduled: TUE, reminder: `${TUE} 02:00` }],
    ["25点 下午3 会", TUE, { title: "25点 下午3 会" }],
    ["0天后 二十天后", TUE, { title: "0天后 二", scheduled: "2026-03-13" }],
    ["31号 交租", "2026-04-30", { title: "交租", scheduled: "2026-05-31" }],
    ["31号 交租", "2026-01-31", { title: "交租", scheduled: "2026-01-31" }],
    ["下个月 续费", "2026-01-31", { title: "续费", scheduled: "2026-02-28" }],
    ["3-5 交稿", "2026-06-01", { title: "交稿", scheduled: "2026-03-05" }],
    ["2026-3-5 交稿", TUE, { title: "2026-3-5 交稿" }],
    ["2026-04-05 交稿", TUE, { title: "交稿", scheduled: "2026-04-05" }],
    ["!不急 整理 ！高", TUE, { title: "整理 ！高", priority: "lowest" }],
    ["１０：３０ 开会", TUE, { title: "开会", scheduled: TUE, reminder: `${TUE} 10:30` }],
    ["tomorrow call mom #family", TUE, { title: "tomorrow call mom #family" }],
    ["：开会，明天。", TUE, { title: "开会", scheduled: "2026-03-04" }],
    ["第5号 3天后", TUE, { title: "第5号", scheduled: "2026-03-06" }],
    ["   ", TUE, null],
  ])("%j on %s", (text, today, expected) => {
    expect(parseCaptureText(text, at(today))).toEqual(expected);
  });

  it.each([
    ["3点", "03:00"],
    ["晚上8点", "20:00"],
    ["中午1点", "13:00"],
    ["中午6点", "06:00"],
    ["晚上12点", "12:00"],
    ["下午3点半", "15:30"],
    ["3点15", "03:15"],
    ["3 点 15 分", "03:15"],
    ["上午9:05", "09:05"],
    ["7时", "07:00"],
    ["25点", null],
    ["3点60", null],
    ["下午3", null],
    ["15", null],
  ])("time %j", (phrase, time) => {
    expect(parseTimePhrase(phrase)).toBe(time);
  });

  it.each([
    ["今天", "2026-03-03"],
    ["大后天", "2026-03-06"],
    ["两周后", "2026-03-17"],
    ["今晚", "2026-03-03"],
    ["明早", "2026-03-04"],
    ["月底", "2026-03-31"],
    ["周二", "2026-03-10"],
    ["星期天", "2026-03-08"],
    ["五天后", "2026-03-08"],
    ["12天后", "2026-03-15"],
    ["3日", "2026-03-03"],
    ["2日", "2026-04-02"],
    ["2月30日", null],
    ["2027-2-29", null],
    ["  ", null],
    ["后天见", null],
  ])("date %j on a Tuesday", (phrase, date) => {
    expect(parseDatePhrase(phrase, at(TUE))).toBe(date);
  });
});

describe("capture output", () => {
  it("writes the task body in marker order", () => {
    expect(
      formatCapturedTask({
        title: "交报告  ",
        priority: "high",
        repeat: "every day",
        reminder: "2026-03-04 16:00",
        scheduled: "2026-03-04",
        start: "2026-03-01",
      }),
    ).toBe("交报告 ⏫ 🛫 2026-03-01 ⏳ 2026-03-04 ⏰ 2026-03-04 16:00 🔁 every day");
  });

  it("applies the menu's choices over the parse", () => {
    const now = at(TUE);
    expect(mergeCaptureChoices("今天 9点 开会", { scheduled: "2026-03-04" }, now)).toEqual({
      title: "开会",
      scheduled: "2026-03-04",
      reminder: "2026-03-04 09:00",
    });
    expect(mergeCaptureChoices("今天 9点 开会", { scheduled: "" }, now)).toEqual({ title: "开会" });
    expect(mergeCaptureChoices("!高 开会", { priority: null }, now)).toEqual({ title: "开会" });
    expect(mergeCaptureChoices("开会", { priority: "medium" }, now)).toEqual({ title: "开会", priority: "medium" });
    expect(mergeCaptureChoices(" ", {}, now)).toBeNull();
  });

  it.each([
    [undefined, undefined, "todo.capture.no-date"],
    ["2026-03-03", "09:00", "todo.date.today 09:00"],
    ["2026-03-04", undefined, "todo.date.tomorrow"],
    ["2026-03-05", undefined, "todo.capture.day-after"],
    ["2026-03-10", undefined, "todo.capture.weekday.tue"],
    ["2026-03-11", undefined, "03-11"],
    ["2027-01-02", undefined, "2027-01-02"],
  ])("date chip of %s %s", (date, time, label) => {
    expect(captureDateLabel(date, time, at(TUE), (key) => key)).toBe(label);
  });
});
