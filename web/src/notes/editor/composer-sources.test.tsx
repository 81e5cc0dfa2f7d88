// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { AuthContext, type AuthValue } from "../../frame/session/auth-context";
import { configureLocalMirror, disconnectedMemoService, storeMemoLocally } from "../local";
import { memoKeys } from "../queries";
import { freshMirror, serviceMemo, USER } from "../local/test-fixtures";
import "./layout-stubs.test-support";
import { MemoComposer, type ComposerHandle } from "./MemoComposer";

afterEach(cleanup);

const signedIn = { currentUser: { name: USER }, shortcuts: [], isInitialized: true, isLoading: false } as unknown as AuthValue;

describe("composer's memo links", () => {
  it("reads the user's rarid once the composer is focused, and offers them after [[", async () => {
    freshMirror();
    configureLocalMirror({ service: disconnectedMemoService });
    await storeMemoLocally(serviceMemo("a1", { content: "# Plan for spring" }));
    const client = new QueryClient();
    const ref = createRef<ComposerHandle>();
    const view = render(
      <QueryClientProvider client={client}>
        <AuthContext.Provider value={signedIn}>
          <MemoComposer cacheKey="home-memo-editor" tags={[]} onSave={vi.fn()} composerRef={ref} />
        </AuthContext.Provider>
      </QueryClientProvider>,
    );
    const reads = () =>
      client
        .getQueryCache()
        .findAll({ queryKey: memoKeys.lists() })
        .filter((q) => q.state.fetchStatus !== "idle" || q.state.dataUpdateCount > 0)
        .map((q) => q.state.status);
    await act(async () => void (await new Promise((done) => setTimeout(done, 20))));
    expect(reads()).toEqual([]);

    act(() => void fireEvent.focus(view.container.querySelector(".cm-content")!));
    await waitFor(() => expect(reads()).toEqual(["success"]));
    act(() => ref.current!.replaceRange(0, 0, "see [[pla"));
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["Plan for spring"]);
  });
});
