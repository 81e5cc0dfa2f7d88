// The voice-edit operations on plain text, and the spoken local replacement.
import { describe, expect, it } from "vitest";
import { applyVoiceEditOp, findLooseMatches, parseLocalReplaceCommand, singleDiff } from "./ops";

const todos = "- [ ] one\n  * [x] two\nplain\n+ [ ] three";

describe("applyVoiceEditOp", () => {
  it.each([
    [
      { op: "toggle_todo", index: 2 },
      { ok: true, content: "- [ ] one\n  * [ ] two\nplain\n+ [ ] three" },
    ],
    [
      { op: "toggle_todo", index: 0 },
      { ok: false, reason: "第 0 条待办不存在（这条笔记一共有 3 条待办）" },
    ],
    [
      { op: "delete_item", index: 4 },
      { ok: false, reason: "第 4 条待办不存在（这条笔记一共有 3 条待办）" },
    ],
    [
      { op: "insert_item", text: " four ", afterIndex: 1 },
      { ok: true, content: "- [ ] one\n- [ ] four\n  * [x] two\nplain\n+ [ ] three" },
    ],
    [
      { op: "insert_item", text: "a\nb" },
      { ok: false, reason: "待办内容不能包含换行" },
    ],
    [{ op: "reorder_list" }, { ok: false, reason: "正文里没有有序列表" }],
    [{ op: "fly" }, { ok: false, reason: "unsupported op" }],
  ])("%j", (op, result) => {
    expect(applyVoiceEditOp(todos, op)).toEqual(result);
  });

  it("renumbers a list in the order of its numbers, keeping delimiters and continuation lines", () => {
    expect(applyVoiceEditOp("2) second\n   more\n1. first", { op: "reorder_list" })).toEqual({
      ok: true,
      content: "1. first\n2) second\n   more",
    });
    expect(applyVoiceEditOp("1. a\n2. b", { op: "reorder_list" })).toEqual({ ok: false, reason: "列表已经是按序号排好的" });
  });

  it("removes a tag and its sub-tags, not a longer tag with the same start", () => {
    expect(applyVoiceEditOp("a #work #work/meet #workshop b", { op: "remove_tag", name: "work" })).toEqual({
      ok: true,
      content: "a #workshop b",
    });
    expect(applyVoiceEditOp("a #workshop", { op: "remove_tag", name: "work" })).toEqual({
      ok: false,
      reason: "这条笔记本来就没有这个标签",
    });
  });
});

describe("loose matching", () => {
  it("ignores blanks and tabs but not line breaks, and refuses more than 20 candidates", () => {
    expect(findLooseMatches("会 议\t在周一", "会议")).toEqual({ ok: true, ranges: [{ start: 0, end: 3 }] });
    expect(findLooseMatches("会\n议", "会议")).toEqual({ ok: false, reason: "not_found" });
    expect(findLooseMatches("ab".repeat(20), "ab")).toMatchObject({ ok: true });
    expect(findLooseMatches("ab".repeat(21), "ab")).toEqual({ ok: false, reason: "too_many_candidates" });
  });

  it.each([
    ["把“会议”改成“例会”。", { target: "会议", replacement: "例会" }],
    ["把会议标签改成例会", null],
    ["改成例会", null],
    ["将 周一 换成 周二", { target: "周一", replacement: "周二" }],
  ])("reads %j as %j", (utterance, parsed) => {
    expect(parseLocalReplaceCommand(utterance)).toEqual(parsed);
  });

  it("gives one difference that does not split a surrogate pair", () => {
    expect(singleDiff("a😀b", "a😁b", 0)).toEqual({ from: 1, to: 3, removed: "😀" });
    expect(singleDiff("same", "same", 0)).toBeNull();
  });
});
