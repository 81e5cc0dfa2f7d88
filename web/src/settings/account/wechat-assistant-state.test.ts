// What the WeChat assistant page shows for a binding, and what its open button does.
import { describe, expect, it } from "vitest";
import { bindingState, openSessionToast } from "./wechat-assistant-state";

const loading = { isLoading: true, isError: false };
const failed = { isLoading: false, isError: true };
const answered = (data: object) => ({ data, isLoading: false, isError: false });
const complete = answered({ wechatBound: true, wechatUnionidReady: true });

describe("the binding step and the open button", () => {
  it.each([
    ["still loading", loading, answered({ openUrl: "u" }), "loading", { kind: "info", key: "binding.loading" }],
    ["failed", failed, answered({ openUrl: "u" }), "failed", { kind: "error", key: "binding.failed" }],
    ["not bound", answered({}), answered({ openUrl: "u" }), "not-bound", { kind: "info", key: "binding.required" }],
    [
      "bound without the union id",
      answered({ wechatBound: true }),
      answered({ openUrl: "u" }),
      "incomplete",
      { kind: "info", key: "binding.rebind-required" },
    ],
    ["bound, status still loading", complete, loading, "bound", { kind: "info", key: "assistant.open-pending" }],
    ["bound, empty link", complete, answered({ openUrl: "" }), "bound", { kind: "error", key: "assistant.open-failed" }],
    ["bound, status failed", complete, failed, "bound", { kind: "error", key: "assistant.open-failed" }],
    ["bound, a link", complete, answered({ openUrl: "https://x" }), "bound", undefined],
  ])("%s", (_name, bindings, status, state, toast) => {
    expect(bindingState(bindings)).toBe(state);
    expect(openSessionToast(bindings, status)).toEqual(toast);
  });
});
