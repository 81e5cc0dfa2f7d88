// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState, type ReactNode } from "react";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { currentToasts, dismissToast } from "../../kit/toast-store";
import { t } from "../../kit";
import { storeMemoLocally, type MemoRow } from "../local";
import { freshMirror, serviceMemo } from "../local/test-fixtures";
import type { MergeSession } from "./batch-ops";
import { MemoSelectionContext, type BatchProgress, type MemoSelection } from "./selection";
import { SelectionDock } from "./SelectionDock";

let mirror: ReturnType<typeof freshMirror>;
let selection: MemoSelection;
let where = "";

function Selection({ initial, children }: { initial: string[]; children: ReactNode }) {
  const [active, setActive] = useState(true);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set(initial));
  const [progress, setProgress] = useState<BatchProgress | null>(null);
  const [mergeSession, setMergeSession] = useState<MergeSession | null>(null);
  selection = {
    active,
    selected,
    progress,
    mergeSession,
    setProgress,
    setMergeSession,
    exit: () => setActive(false),
    clearSelection: () => setSelected(new Set()),
    replaceSelection: (names) => setSelected(new Set(names)),
  };
  return <MemoSelectionContext.Provider value={selection}>{children}</MemoSelectionContext.Provider>;
}
function Probe() {
  const l = useLocation();
  where = l.pathname + l.search;
  return null;
}

function show(names: string[]) {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <MemoryRouter initialEntries={["/"]}>
        <Selection initial={names}>
          <SelectionDock tagCounts={{ work: 3 }} />
        </Selection>
        <Probe />
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

const row = (name: string) => mirror.db.prepare("SELECT * FROM memo WHERE name = ?").get(name) as MemoRow;
const toastTexts = () => currentToasts().map((x) => x.text);

beforeEach(() => {
  mirror = freshMirror(false);
});
afterEach(() => {
  cleanup();
  for (const x of currentToasts()) dismissToast(x.id);
});

async function store(ids: string[]) {
  for (const [i, id] of ids.entries())
    await storeMemoLocally(serviceMemo(id, { content: `text ${id}`, createTime: `2024-01-0${i + 1}T00:00:00Z` }));
  return ids.map((id) => `rarid/${id}`);
}

describe("selection dock", () => {
  it("disables the merge with 21 selected and shows the limit", () => {
    show(Array.from({ length: 21 }, (_, i) => `rarid/m${i}`));
    fireEvent.click(screen.getByRole("button", { name: t("common.more") }));
    const merge = screen.getByRole("menuitem", { name: new RegExp(t("mobile-list-menu.merge")) });
    expect(merge).toHaveProperty("disabled", true);
    expect(merge.textContent).toContain(t("mobile-list-menu.merge-too-many", { limit: 20 }));
  });

  it("moves to the recycle bin; on partial failure only the failed stay selected", async () => {
    const names = await store(["a", "b"]);
    show([...names, "rarid/gone"]);
    fireEvent.click(screen.getByRole("button", { name: new RegExp(t("common.delete")) }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: t("mobile-list-menu.confirm-move") })));
    await waitFor(() => expect([...selection.selected]).toEqual(["rarid/gone"]));
    expect([row("rarid/a").state, row("rarid/b").state]).toEqual(["ARCHIVED", "ARCHIVED"]);
    expect(toastTexts()).toContain(t("mobile-list-menu.moved-partial", { succeeded: 2, failed: 1 }));
    expect(selection.active).toBe(true);
  });

  it("merges, opens the new memo and undoes from the toast", async () => {
    const names = await store(["a", "b"]);
    show(names);
    fireEvent.click(screen.getByRole("button", { name: t("common.more") }));
    fireEvent.click(screen.getByRole("menuitem", { name: new RegExp(t("mobile-list-menu.merge")) }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: t("mobile-list-menu.merge") })));
    await waitFor(() => expect(selection.active).toBe(false));
    const uid = new URLSearchParams(where.split("?")[1]).get("memo")!;
    expect(row(`rarid/${uid}`).content).toBe("text a\n\n---\n\ntext b");
    const done = currentToasts().find((x) => x.text === t("mobile-list-menu.merge-done-count", { count: 2 }))!;
    await act(async () => done.action!.run());
    await waitFor(() => expect(row(`rarid/${uid}`).state).toBe("ARCHIVED"));
    expect([row("rarid/a").state, row("rarid/b").state]).toEqual(["NORMAL", "NORMAL"]);
    expect(where).toBe("/");
  });

  it("adds a chosen tag to every selected memo and leaves selection mode", async () => {
    const names = await store(["a", "b"]);
    show(names);
    fireEvent.click(screen.getByRole("button", { name: t("common.tags") }));
    fireEvent.click(screen.getByRole("option", { name: /#work/ }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: t("common.save") })));
    await waitFor(() => expect(selection.active).toBe(false));
    expect(row("rarid/a").content).toBe("#work\ntext a");
    expect(toastTexts()).toContain(t("mobile-list-menu.added-count", { count: 2 }));
  });

  it("Escape leaves selection mode, but not while a dialog is open", () => {
    show(["rarid/a"]);
    fireEvent.click(screen.getByRole("button", { name: t("common.tags") }));
    fireEvent.keyDown(screen.getByRole("textbox"), { key: "Escape" });
    expect(selection.active).toBe(true);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(selection.active).toBe(false);
  });
});
