// @vitest-environment jsdom
// "Create note" after "Tidy up": the new memo is created with the link back, scrolled to and opened.
import { renderHook } from "@testing-library/react";
import { expect, it, vi } from "vitest";
import { useCreateTidiedNote } from "./use-create-tidied-note";

const calls = vi.hoisted(() => ({ created: [] as unknown[], opened: [] as string[], scrolled: [] as string[] }));
vi.mock("../../notes", async (importOriginal) => ({
  ...(await importOriginal<typeof import("../../notes")>()),
  useCreateMemo: () => ({ mutateAsync: async (memo: unknown) => (calls.created.push(memo), { name: "rarid/tidied" }) }),
  useOpenMemo: () => (name: string) => calls.opened.push(name),
  requestScrollToMemo: (name: string) => calls.scrolled.push(name),
}));
vi.mock("../../frame/session", () => ({ useAuth: () => ({ userGeneralSetting: { memoVisibility: "PROTECTED" } }) }));
vi.mock("../../kit", () => ({ useT: () => (key: string) => (key === "voice-ai.source-link" ? "Voice note" : key) }));

it("creates the tidied note with its link back, then scrolls the lists to it and opens it", async () => {
  const { result } = renderHook(() => useCreateTidiedNote({ name: "rarid/voice1", content: "spoken words" }));
  await result.current("### Tidy\n\nwords");
  expect(calls.created).toEqual([
    { content: expect.stringMatching(/\n### Tidy\n\nwords\n\n\[\[memo:voice1\|Voice note\]\]$/) as string, visibility: "PROTECTED" },
  ]);
  expect(calls.scrolled).toEqual(["rarid/tidied"]);
  expect(calls.opened).toEqual(["rarid/tidied"]);
});
