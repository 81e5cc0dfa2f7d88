import { bench, describe } from "vitest";
import { collectContentTags } from "../notes";
import { parseCaptureText, tasksOfMemo } from ".";

// 10,000 rarid of three task lines each between prose, tags and a quote.
const rarid = Array.from({ length: 10_000 }, (_, n) => ({
  name: `rarid/m${n}`,
  content: [
    `Weekly plan ${n} #work #plan/${n % 50}`,
    "",
    "Some prose about the week, with a [link](https://example.test/a) and **bold** words to read past.",
    "",
    `- [ ] call **Ann** about dates ⏫ 📅 2026-03-${String((n % 28) + 1).padStart(2, "0")}`,
    `- [x] send the report 🔁 every week ✅ 2026-03-02`,
    `- [ ] book rooms ⏳ 2026-03-05 ⏰ 2026-03-05 09:00 #office`,
    "",
    "> a quoted line at the end, and one more sentence of prose after it.",
  ].join("\n"),
}));
const time = { time: 1000, iterations: 5 };

describe("every task of 10,000 rarid, beside the content format's tag extraction", () => {
  bench("tasksOfMemo", () => void rarid.forEach((memo) => tasksOfMemo(memo)), time);
  bench("collectContentTags (reference)", () => void rarid.forEach((memo) => collectContentTags(memo.content)), time);
});

// 60 characters: a date, a time and a priority word among the words of the title.
const line = "明天下午4点 和产品组一起过一遍第三季度的路线图、预算和招聘计划，会后整理结论并发到项目群里通知所有相关的同事们。 !高";
const scan = /[\d!！]/g;
const short = { time: 500 };

describe(`one quick-add line of ${line.length} characters, beside a bare RegExp scan of it`, () => {
  const now = new Date(2026, 2, 3, 10);
  bench("parseCaptureText", () => void parseCaptureText(line, now), short);
  bench("RegExp scan (reference)", () => void [...line.matchAll(scan)], short);
});
