// Days are local: the cases run in a zone with daylight-saving time (Berlin enters it on 29 March 2026).
process.env.TZ = "Europe/Berlin";

import { create } from "@bufbuild/protobuf";
import { timestampFromDate } from "@bufbuild/protobuf/wkt";
import { describe, expect, it } from "vitest";
import { UserNotification_Status as Status, UserNotificationSchema } from "../../frame/service/api";
import { dayRun, inboxRows, linkKind, periodOf } from "./inbox-groups";

const at = (day: number, hour = 12, minute = 0, month = 11) => new Date(2026, month, day, hour, minute);
const NOW = at(16, 9);

let next = 0;
const note = (link: string, time: Date, read = false) =>
  create(UserNotificationSchema, {
    name: `n${next++}`,
    link,
    createTime: timestampFromDate(time),
    status: read ? Status.ARCHIVED : Status.UNREAD,
  });

describe("link kinds", () => {
  it.each([
    ["/random-review", "review"],
    ["/random-review?from=reminder", "review"],
    ["/", "write"],
    ["/?new=1", "write"],
    ["/random-review/history", undefined],
    ["/inbox", undefined],
    ["https://example.com/", undefined],
    ["//example.com/", undefined],
    ["", undefined],
  ])("%j is %s", (link, kind) => expect(linkKind(link)).toBe(kind));
});

describe("periods at the local day boundaries", () => {
  it.each([
    ["today just after midnight", at(16, 0, 0), "today"],
    ["yesterday just before midnight", at(15, 23, 59), "week"],
    ["six days ago at the first minute", at(10, 0, 0), "week"],
    ["seven days ago at the last minute", at(9, 23, 59), "earlier"],
    ["later today", at(16, 23, 59), "today"],
  ])("%s", (_name, then, period) => expect(periodOf(then, NOW)).toBe(period));

  it("counts calendar days across the change to summer time (a day of 23 hours)", () => {
    const now = new Date(2026, 3, 4, 0, 30);
    expect(new Date(2026, 2, 28).getTimezoneOffset()).not.toBe(now.getTimezoneOffset());
    expect(periodOf(new Date(2026, 2, 29, 0, 30), now)).toBe("week");
    expect(periodOf(new Date(2026, 2, 28, 23, 30), now)).toBe("earlier");
  });
});

describe("consecutive-day runs", () => {
  it.each([
    ["one item", [at(16)], 1],
    ["three days in a row, two on one day", [at(16, 8), at(16, 7), at(15), at(14)], 3],
    ["a gap ends the run", [at(16), at(15), at(13), at(12)], 2],
    ["the run ends on the newest item's day, not today", [at(12), at(11, 23, 59), at(10, 0, 1)], 3],
    ["across midnight", [at(16, 0, 1), at(15, 23, 59)], 2],
  ])("%s", (_name, times, run) => expect(dayRun(times, NOW)).toBe(run));
});

describe("rows", () => {
  it("groups per kind and read state, read ones per period; other links stand alone", () => {
    const list = [
      note("/random-review", at(16, 8)),
      note("https://example.com/news", at(16, 7)),
      note("/", at(16, 6)),
      note("/random-review", at(15)),
      note("/random-review", at(16, 5), true),
      note("/random-review", at(14), true),
      note("/random-review", at(13), true),
      note("/", at(12), true),
      note("/random-review", at(1), true),
      note("", at(1)),
    ];
    const shape = inboxRows(list, NOW).map((row) =>
      "item" in row ? row.item.name : { ...row.group, items: row.group.items.map((i) => i.name) },
    );
    expect(shape).toEqual([
      { kind: "review", unread: true, period: undefined, items: ["n0", "n3"], days: 2 },
      "n1",
      { kind: "write", unread: true, period: undefined, items: ["n2"], days: 1 },
      { kind: "review", unread: false, period: "today", items: ["n4"], days: 1 },
      { kind: "review", unread: false, period: "week", items: ["n5", "n6"], days: 2 },
      { kind: "write", unread: false, period: "week", items: ["n7"], days: 1 },
      { kind: "review", unread: false, period: "earlier", items: ["n8"], days: 1 },
      "n9",
    ]);
  });
});
