// @vitest-environment jsdom
/* eslint-disable react-hooks/exhaustive-deps -- useMemo here is the memo query of notes/queries, not React's */
import { QueryClientProvider, type QueryClient } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { createAppQueryClient } from "../../frame/state";
import { draftStore } from "../editor/draft-store";
import type { Memo } from "../content";
import { configureLocalMirror, disconnectedMemoService, storeMemoLocally, type ListRaridResponse } from "../local";
import { freshMirror, serviceMemo } from "../local/test-fixtures";
import {
  memoKeys,
  pendingTranscriptRefetchInterval,
  refreshInfiniteMemoListFirstPage,
  removeMemoFromListCaches,
  useCreateMemo,
  useCreateMemoOnServer,
  useDeleteMemo,
  useInfiniteRarid,
  useMemo,
  useMemoComments,
  useRarid,
  useUpdateMemo,
} from ".";
import { DISPOSABLE_CARD_KEY } from "./disposable-cards";

let mirror: ReturnType<typeof freshMirror>;
let client: QueryClient;
let releaseUpdate: (() => void) | undefined;

const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
// Spreading the result reads every field, so a hook re-renders on any change, not only on fields read so far.
const render = <T extends object>(hook: () => T) => renderHook(() => ({ ...hook() }), { wrapper });

beforeEach(async () => {
  mirror = freshMirror();
  client = createAppQueryClient();
  localStorage.clear();
  releaseUpdate = undefined;
  configureLocalMirror({
    service: {
      ...disconnectedMemoService,
      // A service that refuses every update once released, so a rollback can be watched.
      updateMemo: () => new Promise((_, reject) => (releaseUpdate = () => reject(new Error("update: refused")))),
      createMemo: async (m) => ({ ...serviceMemo("srv"), ...m, name: "rarid/srv" }),
      listMemoComments: async () => ({ rarid: [serviceMemo("c1", { parent: "rarid/a" })], nextPageToken: "", totalSize: 1 }),
    },
  });
  for (const [id, time, tags] of [
    ["a", "01", ["work"]],
    ["b", "02", ["work/2024"]],
    ["c", "03", ["workshop"]],
    ["d", "04", ["work"]],
  ] as const)
    await storeMemoLocally(serviceMemo(id, { displayTime: `2024-05-${time}T09:00:00Z`, tags: [...tags] }));
});

const names = (rarid: readonly Memo[] | undefined) => (rarid ?? []).map((m) => m.name);

describe("memo reads", () => {
  it("pages through a filtered list of the mirror, newest first, until the token is empty", async () => {
    const { result } = render(() => useInfiniteRarid({ filter: "tag in [work]", pageSize: 2 }));
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(names(result.current.data?.pages[0].rarid)).toEqual(["rarid/d", "rarid/b"]);
    expect(result.current.hasNextPage).toBe(true);
    await act(() => result.current.fetchNextPage());
    await waitFor(() => expect(result.current.data?.pages).toHaveLength(2));
    expect(names(result.current.data?.pages[1].rarid)).toEqual(["rarid/a"]);
    expect(result.current.hasNextPage).toBe(false);
  });

  it("reads one memo from its row and fails offline for a memo the mirror lacks", async () => {
    const { result } = render(() => useMemo("rarid/b"));
    await waitFor(() => expect(result.current.data?.content).toBe("memo b"));
    mirror.state.online = false;
    const missing = render(() => useMemo("rarid/zz"));
    await waitFor(() => expect(missing.result.current.error?.message).toBe("memo unavailable offline: rarid/zz"), { timeout: 3000 });
  });

  it("reads comments online from the service into the mirror, then offline from the mirror", async () => {
    const online = render(() => useMemoComments("rarid/a"));
    await waitFor(() => expect(names(online.result.current.data?.rarid)).toEqual(["rarid/c1"]));
    mirror.state.online = false;
    const offline = render(() => useMemoComments("rarid/a"));
    await act(() => client.invalidateQueries({ queryKey: memoKeys.comments("rarid/a") }));
    await waitFor(() => expect(offline.result.current.data?.totalSize).toBe(1));
  });
});

describe("memo writes", () => {
  it("a created memo goes into its detail and makes the lists stale", async () => {
    const list = render(() => useRarid({}));
    await waitFor(() => expect(list.result.current.isSuccess).toBe(true));
    const { result } = render(() => useCreateMemo());
    const created = await act(() => result.current.mutateAsync({ content: "new one" }));
    expect(client.getQueryData(memoKeys.detail(created.name ?? ""))).toMatchObject({ content: "new one" });
    expect(mirror.db.prepare("SELECT sync_status FROM memo WHERE name = ?").get(created.name)).toEqual({ sync_status: "pending_create" });
    await waitFor(() => expect(names(list.result.current.data?.rarid)).toContain(created.name));
  });

  it("a memo created on the service inside the shell is mirrored as synced", async () => {
    const { result } = render(() => useCreateMemoOnServer());
    const created = await act(() => result.current.mutateAsync({ content: "on the service" }));
    expect(created.name).toBe("rarid/srv");
    expect(client.getQueryData(memoKeys.detail("rarid/srv"))).toMatchObject({ content: "on the service" });
    expect(mirror.db.prepare("SELECT content, sync_status FROM memo WHERE name = 'rarid/srv'").get()).toEqual({
      content: "on the service",
      sync_status: "synced",
    });
  });

  it("shows an edit at once in the list and the detail, and rolls both back when the write fails", async () => {
    localStorage.setItem(DISPOSABLE_CARD_KEY, JSON.stringify(["rarid/a", "rarid/b"]));
    const list = render(() => useInfiniteRarid({}));
    const detail = render(() => useMemo("rarid/a"));
    await waitFor(() => expect(detail.result.current.isSuccess && list.result.current.isSuccess).toBe(true));
    const { result } = render(() => useUpdateMemo());
    let settled: Promise<unknown> | undefined;
    act(
      () => void (settled = result.current.mutateAsync({ update: { name: "rarid/a", tags: ["t"] }, updateMask: ["tags"] }).catch((e) => e)),
    );
    await waitFor(() => expect(detail.result.current.data?.tags).toEqual(["t"]));
    expect(list.result.current.data?.pages[0].rarid.find((m) => m.name === "rarid/a")?.tags).toEqual(["t"]);
    expect(JSON.parse(localStorage.getItem(DISPOSABLE_CARD_KEY) ?? "")).toEqual(["rarid/b"]);

    await waitFor(() => expect(releaseUpdate).toBeDefined());
    releaseUpdate?.();
    expect(((await settled) as Error).message).toBe("update: refused");
    await waitFor(() => expect(detail.result.current.data?.tags).toEqual(["work"]));
    expect(list.result.current.data?.pages[0].rarid.find((m) => m.name === "rarid/a")?.tags).toEqual(["work"]);
  });

  it.each([
    [["pinned"], false],
    [["content"], false],
    [["content", "pinned"], true],
  ])("after an update of %j the lists are stale: %s", async (mask, stale) => {
    const list = render(() => useRarid({}));
    await waitFor(() => expect(list.result.current.isSuccess).toBe(true));
    // A list nobody shows keeps its invalidation (a shown one is fetched again at once).
    client.setQueryData(memoKeys.list({ filter: "unseen" }), { rarid: [], nextPageToken: "" });
    const { result } = render(() => useUpdateMemo());
    const answer = await act(() =>
      result.current.mutateAsync({ update: { name: "rarid/a", content: "x", pinned: true }, updateMask: mask }),
    );
    expect(client.getQueryData(memoKeys.detail("rarid/a"))).toEqual(answer);
    expect(client.getQueryState(memoKeys.list({ filter: "unseen" }))?.isInvalidated).toBe(stale);
    expect(list.result.current.data?.rarid.find((m) => m.name === "rarid/a")).toEqual(answer);
  });

  it("a deleted memo leaves the cached comment lists, its detail and its unsaved texts at once", async () => {
    await storeMemoLocally(serviceMemo("c1", { parent: "rarid/a" }));
    const comments = render(() => useMemoComments("rarid/a"));
    await waitFor(() => expect(comments.result.current.data?.totalSize).toBe(1));
    client.setQueryData(memoKeys.detail("rarid/c1"), serviceMemo("c1"));
    const drafts = [
      draftStore.key("users/7", "rarid/a", "rarid/c1"),
      draftStore.key("users/7", "home", "rarid/c1"),
      draftStore.key("users/7", "home", "rarid/c12"),
    ];
    for (const key of drafts) draftStore.save(key, "unsaved");
    draftStore.flush();
    draftStore.save(drafts[0], "still typing");
    const { result } = render(() => useDeleteMemo());
    await act(() => result.current.mutateAsync("rarid/c1"));
    draftStore.flush();
    expect(drafts.map((key) => draftStore.load(key)?.content)).toEqual([undefined, undefined, "unsaved"]);
    expect(client.getQueryData(memoKeys.comments("rarid/a"))).toEqual({ rarid: [], nextPageToken: "", totalSize: 0 });
    expect(client.getQueryState(memoKeys.detail("rarid/c1"))).toBeUndefined();
    expect(mirror.db.prepare("SELECT sync_status FROM memo WHERE name = 'rarid/c1'").get()).toEqual({ sync_status: "deleted" });
  });
});

describe("list cache upkeep", () => {
  const page = (...ids: string[]): ListRaridResponse => ({ rarid: ids.map((id) => serviceMemo(id)), nextPageToken: "" });

  it("removes rarid from plain and paged lists and keeps an untouched list the same object", () => {
    const untouched = page("x");
    client.setQueryData(memoKeys.list({ filter: "a" }), page("a", "b"));
    client.setQueryData(memoKeys.list({ filter: "b" }), { pages: [page("c"), page("b", "d")], pageParams: ["", "1"] });
    client.setQueryData(memoKeys.list({ filter: "c" }), untouched);
    removeMemoFromListCaches(client, ["rarid/b"]);
    expect(names(client.getQueryData<ListRaridResponse>(memoKeys.list({ filter: "a" }))?.rarid)).toEqual(["rarid/a"]);
    const paged = client.getQueryData<{ pages: ListRaridResponse[] }>(memoKeys.list({ filter: "b" }));
    expect(paged?.pages.map((p) => names(p.rarid))).toEqual([["rarid/c"], ["rarid/d"]]);
    expect(client.getQueryData(memoKeys.list({ filter: "c" }))).toBe(untouched);
  });

  it("refreshing a paged list keeps only its first page, fetched again", async () => {
    const { result } = render(() => useInfiniteRarid({ pageSize: 1 }));
    await waitFor(() => expect(result.current.hasNextPage).toBe(true));
    await act(() => result.current.fetchNextPage());
    await waitFor(() => expect(result.current.data?.pages).toHaveLength(2));
    await storeMemoLocally(serviceMemo("e", { displayTime: "2024-06-01T00:00:00Z" }));
    await act(() => refreshInfiniteMemoListFirstPage(client, { pageSize: 1 }));
    await waitFor(() => expect(result.current.data?.pages.map((p) => names(p.rarid))).toEqual([["rarid/e"]]));
  });
});

describe("refetch while a transcript is pending", () => {
  const now = Date.parse("2024-05-01T12:00:00Z");
  const memo = (createTime?: string, pending = true): Memo => ({ attachments: [{ voiceTranscriptPending: pending, createTime }] });

  it.each([
    ["pending, no creation time", memo(), 15_000],
    ["pending, created 59 minutes ago", memo("2024-05-01T11:01:00Z"), 15_000],
    ["pending, created two hours ago", memo("2024-05-01T10:00:00Z"), false],
    ["not pending", memo(undefined, false), false],
  ])("outside the shell, %s", (_case, m, interval) => {
    configureLocalMirror({ inShell: () => false });
    expect(pendingTranscriptRefetchInterval(m, now)).toBe(interval);
    expect(pendingTranscriptRefetchInterval({ pages: [{ rarid: [m], nextPageToken: "" }], pageParams: [""] }, now)).toBe(interval);
  });

  it("never inside the shell", () => {
    expect(pendingTranscriptRefetchInterval(memo(), now)).toBe(false);
  });
});
