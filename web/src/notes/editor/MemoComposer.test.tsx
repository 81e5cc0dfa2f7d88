// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { flushEditors } from "../../frame/platform";
import { configureLocalMirror, disconnectedMemoService, storeMemoLocally } from "../local";
import { freshMirror, serviceMemo } from "../local/test-fixtures";
import { draftStore } from "./draft-store";
import "./layout-stubs.test-support";
import { MemoComposer, type ComposerHandle, type MemoComposerProps } from "./MemoComposer";

const KEY = draftStore.key(undefined, "home-memo-editor", undefined);

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  draftStore.flush();
});

function mount(props: Partial<MemoComposerProps> = {}, withDefaultSave = false) {
  const ref = createRef<ComposerHandle>();
  const onSave = withDefaultSave ? undefined : (props.onSave ?? vi.fn(async () => undefined));
  const client = new QueryClient();
  const view = render(
    <QueryClientProvider client={client}>
      <MemoComposer cacheKey="home-memo-editor" tags={[]} memoLinks={[]} {...props} onSave={onSave} composerRef={ref} />
    </QueryClientProvider>,
  );
  const saveButton = () => view.container.querySelector(".memo-composer-save") as HTMLButtonElement;
  const write = (text: string) => act(() => ref.current!.setContent(text));
  return { ref, onSave, view, saveButton, write };
}

describe("memo composer", () => {
  it("saves the text, then starts empty and forgets the draft", async () => {
    const onSaved = vi.fn();
    const { ref, onSave, saveButton, write } = mount({ onSaved });
    expect(saveButton()).toHaveProperty("disabled", true);
    write("first memo");
    expect(saveButton()).toHaveProperty("disabled", false);
    await act(async () => void fireEvent.click(saveButton()));
    expect(onSave).toHaveBeenCalledWith("first memo", []);
    expect(onSaved).toHaveBeenCalledWith("first memo");
    expect(ref.current!.getContent()).toBe("");
    draftStore.flush();
    expect(draftStore.load(KEY)).toBeUndefined();
  });

  it("saves the editor's whole text when Save comes before the page has drawn the last keys", async () => {
    const { ref, onSave, saveButton, write } = mount();
    write("first");
    const quiet = vi.spyOn(console, "error").mockImplementation(() => {}); // the update outside act
    ref.current!.setContent("first and last"); // typed: the page has not drawn it yet
    await act(async () => saveButton().click());
    quiet.mockRestore();
    expect(onSave).toHaveBeenCalledWith("first and last", []);
  });

  it("saves with the save shortcut and formats with the editor shortcuts", async () => {
    const { ref, onSave, view, write } = mount();
    const content = view.container.querySelector(".cm-content")!;
    write("word");
    act(() => ref.current!.setCursorPosition(0));
    act(() => void fireEvent.keyDown(content, { key: "2", ctrlKey: true, altKey: true }));
    expect(ref.current!.getContent()).toBe("## word");
    await act(async () => void fireEvent.keyDown(content, { key: "Enter", ctrlKey: true }));
    expect(onSave).toHaveBeenCalledWith("## word", []);
  });

  it("Ctrl+/ switches to the text as written and back, and writes no comment", () => {
    const { ref, view, write } = mount();
    const content = view.container.querySelector(".cm-content")!;
    const editor = () => view.container.querySelector(".cm-editor")!;
    write("## plan");
    act(() => void fireEvent.keyDown(content, { key: "/", ctrlKey: true }));
    expect(editor().hasAttribute("data-source-mode")).toBe(true);
    expect(ref.current!.getContent()).toBe("## plan");
    act(() => void fireEvent.keyDown(content, { key: "/", ctrlKey: true }));
    expect(editor().hasAttribute("data-source-mode")).toBe(false);
    expect(ref.current!.getContent()).toBe("## plan");
  });

  it("opens on the stored draft of its place", () => {
    localStorage.setItem(`quilvane.memo-draft:${KEY}`, JSON.stringify({ content: "left over", savedAt: 1 }));
    const { ref } = mount();
    expect(ref.current!.getContent()).toBe("left over");
  });

  it("keeps the text and the draft when the save fails", async () => {
    const onSave = vi.fn(async () => Promise.reject(new Error("offline")));
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { ref, saveButton, write } = mount({ onSave });
    write("precious");
    await act(async () => void fireEvent.click(saveButton()));
    expect(ref.current!.getContent()).toBe("precious");
    draftStore.flush();
    expect(draftStore.load(KEY)?.content).toBe("precious");
  });

  it("holds added files as pending attachments, removable, passed to the save", async () => {
    const { ref, onSave, saveButton } = mount();
    const file = new File(["abc"], "note.txt", { type: "text/plain" });
    act(() => ref.current!.addLocalFile(file, { pendingTranscript: true }));
    expect(screen.getByText("note.txt")).toBeTruthy();
    expect(saveButton()).toHaveProperty("disabled", false);
    await act(async () => void fireEvent.click(saveButton()));
    expect(onSave).toHaveBeenCalledWith("", [expect.objectContaining({ file, pendingTranscript: true })]);
    expect(screen.queryByText("note.txt")).toBeNull();

    act(() => ref.current!.addLocalFile(file));
    fireEvent.click(screen.getByText("note.txt").parentElement!.querySelector("button")!);
    expect(screen.queryByText("note.txt")).toBeNull();
  });

  it("files the save handler did not take stay pending", async () => {
    const { ref, saveButton, write } = mount({ onSave: async () => ({ keepAttachments: true }) });
    act(() => ref.current!.addLocalFile(new File(["x"], "keep.png")));
    write("with a picture");
    await act(async () => void fireEvent.click(saveButton()));
    expect(screen.getByText("keep.png")).toBeTruthy();
  });

  it("while editing a memo, a quit saves the changed text", async () => {
    const onSave = vi.fn(async () => undefined);
    const { write } = mount({ memo: { name: "rarid/a", content: "old" }, onSave });
    await act(() => flushEditors(800));
    expect(onSave).not.toHaveBeenCalled();
    write("old, edited");
    await act(() => flushEditors(800));
    expect(onSave).toHaveBeenCalledWith("old, edited", []);
  });

  it.each([
    ["an edit loses its draft", { name: "rarid/a", content: "old" }, undefined],
    ["a new memo keeps its draft", undefined, "typed"],
  ])("cancel: %s", (_name, memo, kept) => {
    const onCancel = vi.fn();
    const { view, write } = mount({ memo, onCancel });
    write("typed");
    fireEvent.click([...view.container.querySelectorAll(".memo-composer-tools button")].at(-2)!);
    expect(onCancel).toHaveBeenCalled();
    draftStore.flush();
    expect(draftStore.load(draftStore.key(undefined, "home-memo-editor", memo?.name))?.content).toBe(kept);
  });

  describe("a restored draft of an edit whose memo changed since", () => {
    const memo = { name: "rarid/a", content: "newer text from another device" };
    const key = draftStore.key(undefined, "home-memo-editor", memo.name);
    const storeDraft = (baseContent: string) =>
      localStorage.setItem(`quilvane.memo-draft:${key}`, JSON.stringify({ content: "my draft", baseContent, savedAt: 1 }));
    /** The warning's buttons: show the newer text, take it. */
    const noticeButtons = () => [...screen.getByRole("alert").querySelectorAll("button")];

    it("is restored with a warning, the newer text is shown on demand, and a quit saves neither over the other", async () => {
      storeDraft("the text the draft started from");
      const onSave = vi.fn(async () => undefined);
      const { ref } = mount({ memo, onSave });
      expect(ref.current!.getContent()).toBe("my draft");
      const [show] = noticeButtons();
      fireEvent.click(show);
      expect(show.getAttribute("aria-expanded")).toBe("true");
      expect(screen.getByRole("alert").querySelector("pre")?.textContent).toBe(memo.content);
      act(() => ref.current!.setContent("my draft, typed on"));
      await act(() => flushEditors(800));
      expect(onSave).not.toHaveBeenCalled();
      draftStore.flush();
      expect(draftStore.load(key)).toMatchObject({ content: "my draft, typed on", baseContent: "the text the draft started from" });
    });

    it("taking the newer text drops the draft", () => {
      storeDraft("the text the draft started from");
      const { ref } = mount({ memo });
      fireEvent.click(noticeButtons()[1]);
      expect(ref.current!.getContent()).toBe(memo.content);
      expect(screen.queryByRole("alert")).toBeNull();
      draftStore.flush();
      expect(draftStore.load(key)).toBeUndefined();
    });

    it("a draft written against the memo's current text is restored without a warning", () => {
      storeDraft(memo.content);
      const { ref } = mount({ memo });
      expect(ref.current!.getContent()).toBe("my draft");
      expect(screen.queryByRole("alert")).toBeNull();
    });
  });

  it("an edit whose text is back to the memo's keeps no draft", () => {
    const { write } = mount({ memo: { name: "rarid/a", content: "old" } });
    const key = draftStore.key(undefined, "home-memo-editor", "rarid/a");
    write("changed");
    draftStore.flush();
    expect(draftStore.load(key)?.content).toBe("changed");
    write("old");
    draftStore.flush();
    expect(draftStore.load(key)).toBeUndefined();
  });
});

describe("memo composer without a save handler", () => {
  it("creates a new memo in the local mirror and edits an existing one there", async () => {
    const mirror = freshMirror();
    configureLocalMirror({ service: disconnectedMemoService });
    await storeMemoLocally(serviceMemo("a", { content: "old text" }));
    const created = mount({}, true);
    created.write("written in the composer");
    await act(async () => void fireEvent.click(created.saveButton()));
    await vi.waitFor(() =>
      expect(mirror.db.prepare("SELECT content, sync_status FROM memo WHERE content = ?").get("written in the composer")).toEqual({
        content: "written in the composer",
        sync_status: "pending_create",
      }),
    );
    cleanup();

    const edited = mount({ memo: { name: "rarid/a", content: "old text" } }, true);
    edited.write("old text, edited");
    await act(async () => void fireEvent.click(edited.saveButton()));
    await vi.waitFor(() =>
      expect(mirror.db.prepare("SELECT content, sync_status FROM memo WHERE name = ?").get("rarid/a")).toEqual({
        content: "old text, edited",
        sync_status: "dirty",
      }),
    );
  });
});
