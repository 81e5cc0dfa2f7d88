// @vitest-environment jsdom
// A composer's recording survives the composer going away (a reload) and leaves the store once the
// memo holding it is saved.
import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import "../../notes/editor/layout-stubs.test-support";
import { MemoComposer, registerComposerFileKeeper, type ComposerHandle } from "../../notes";
import { composerFileKeeper, flushPendingDrafts } from "./composer-files";
import { loadPendingRecordings } from "./pending-recordings-store";

const KEY = "guest|home-memo-editor|new";

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
  registerComposerFileKeeper(composerFileKeeper);
});
afterEach(cleanup);

function mount(onSave = vi.fn(async () => undefined)) {
  const ref = createRef<ComposerHandle>();
  const view = render(
    <QueryClientProvider client={new QueryClient()}>
      <MemoComposer cacheKey="home-memo-editor" tags={[]} memoLinks={[]} onSave={onSave} composerRef={ref} />
    </QueryClientProvider>,
  );
  return { ref, view, onSave };
}

it("brings back a recording after the composer went away, and drops it after the save", async () => {
  const first = mount();
  act(() =>
    first.ref.current!.addLocalFile(new File([new Uint8Array(32)], "voice-1.wav", { type: "audio/wav" }), { pendingTranscript: true }),
  );
  first.view.unmount();
  await flushPendingDrafts();
  expect((await loadPendingRecordings(KEY)).map((f) => f.name)).toEqual(["voice-1.wav"]);

  const second = mount();
  await screen.findByText("voice-1.wav");
  await act(async () => void fireEvent.click(second.view.container.querySelector(".memo-composer-save")!));
  expect(second.onSave).toHaveBeenCalledWith("", [expect.objectContaining({ pendingTranscript: true })]);
  await flushPendingDrafts();
  expect(await loadPendingRecordings(KEY)).toEqual([]);
});
