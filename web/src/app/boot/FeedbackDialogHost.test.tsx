// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { FeedbackDialogHost, setFeedbackView, type FeedbackViewProps } from "./FeedbackDialogHost";

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function narrowViewport(narrow: boolean) {
  vi.stubGlobal("matchMedia", (query: string) => ({
    matches: query === "(max-width: 768px)" && narrow,
    addEventListener() {},
    removeEventListener() {},
  }));
}
const View = ({ request, close }: FeedbackViewProps) => (
  <button type="button" onClick={close}>
    {JSON.stringify(request)}
  </button>
);
const raise = (name: string, detail?: unknown) => act(() => void window.dispatchEvent(new CustomEvent(name, { detail })));

describe("feedback dialog host", () => {
  it.each([
    ["open-feedback-dialog", { from: "menu" }, { view: "compose", detail: { from: "menu" } }],
    [
      "open-feedback-dialog-mine",
      { feedbackId: 7, initialFeedbackName: "feedbacks/7" },
      { view: "mine", feedbackId: 7, initialFeedbackName: "feedbacks/7" },
    ],
    ["open-feedback-dialog-mine", { feedbackId: "7" }, { view: "mine" }],
  ])("%s with %j opens the view on %j", (event, detail, request) => {
    narrowViewport(false);
    setFeedbackView(View);
    render(<FeedbackDialogHost />);
    raise(event, detail);
    expect(JSON.parse(screen.getByRole("button", { name: /view/ }).textContent!)).toEqual(request);
  });

  it.each([
    [true, "sheet"],
    [false, "dialog"],
  ])("narrow viewport %s presents it as a %s, and the view can close it", (narrow, variant) => {
    narrowViewport(narrow);
    setFeedbackView(View);
    render(<FeedbackDialogHost />);
    raise("open-feedback-dialog");
    expect(document.querySelector(".kit-dialog")?.getAttribute("data-variant")).toBe(variant);
    act(() => screen.getByRole("button", { name: /compose/ }).click());
    expect(document.querySelector(".kit-dialog")).toBeNull();
  });
});
