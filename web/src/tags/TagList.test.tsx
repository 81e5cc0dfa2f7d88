// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { t } from "../kit";
import { configureLocalMirror } from "../notes";
import type { TagOpsDeps } from "./tag-ops";
import { reloadTagPrefs, tagPrefs } from "./tag-prefs";
import { TagList, type TagListProps } from "./TagList";
import { useTagActions } from "./useTagActions";

let where = "";
let deps: TagOpsDeps;
const renamed: unknown[] = [];

function Probe() {
  const l = useLocation();
  where = decodeURIComponent(l.pathname + l.search);
  return null;
}
function Harness(props: TagListProps) {
  return <TagList {...props} actions={useTagActions(deps)} />;
}

function show(props: TagListProps, at = "/") {
  const client = new QueryClient();
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={[at]}>
        <Harness {...props} />
        <Probe />
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

const rowNames = () =>
  screen
    .queryAllByRole("button")
    .filter((b) => b.className === "tag-name")
    .map((b) => b.textContent);

beforeEach(() => {
  localStorage.clear();
  reloadTagPrefs();
  renamed.length = 0;
  configureLocalMirror({ inShell: () => false });
  deps = {
    service: { renameMemoTag: async (r) => void renamed.push(r), deleteMemoTag: async () => {} },
    queryClient: new QueryClient(),
    scheduleSync: vi.fn(),
  };
});
afterEach(cleanup);

describe("tag list", () => {
  it("shows a tree by default and a flat list of 8 with a control for the rest", () => {
    const counts = Object.fromEntries([..."abcdefghij"].map((c, i) => [c, 20 - i]));
    show({ tagCounts: { ...counts, "a/x": 1 } });
    expect(rowNames()).toEqual(["#a", ..."bcdefghij"].map((n) => (n.startsWith("#") ? n : `#${n}`)));
    fireEvent.click(screen.getByRole("button", { name: t("tag.display-settings") }));
    fireEvent.click(screen.getByRole("menuitem", { name: t("tag.list") }));
    expect(tagPrefs().viewAsTree).toBe(false);
    expect(localStorage.getItem("tag-view-as-tree")).toBe("false");
    expect(rowNames()).toHaveLength(8);
    fireEvent.click(screen.getByRole("button", { name: t("tag.show-more", { count: 3 }) }));
    expect(rowNames()).toHaveLength(11);
  });

  it("expands the branch of the active filter tag; the chevron folds it", () => {
    show({ tagCounts: { "a/b": 2 }, branchCounts: { a: 2 } }, "/?filter=tagSearch:a%2Fb");
    expect(rowNames()).toEqual(["#a", "#b"]);
    fireEvent.click(screen.getByRole("button", { expanded: true }));
    expect(rowNames()).toEqual(["#a"]);
  });

  it("clicking a tag off the memo lists opens the home list filtered by it; the active tag toggles off", () => {
    show({ tagCounts: { work: 1 } }, "/todo");
    fireEvent.click(screen.getByRole("button", { name: "work" }));
    expect(where).toBe("/?filter=tagSearch:work");
    fireEvent.click(screen.getByRole("button", { name: "work" }));
    expect(where).toBe("/");
  });

  it("the sidebar variant puts pinned tags in their own group", () => {
    localStorage.setItem("tag-pinned", JSON.stringify(["a/b"]));
    reloadTagPrefs();
    show({ tagCounts: { "a/b": 1, c: 3 }, variant: "sidebar", splitPinned: true });
    const group = screen.getByRole("heading", { name: t("tag.pinned") }).parentElement!;
    expect(
      within(group)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["#a/b"]);
  });

  it("a pinned tag that exists only through its subtags shows in the pinned group", () => {
    localStorage.setItem("tag-pinned", JSON.stringify(["work", "gone"]));
    reloadTagPrefs();
    show({ tagCounts: { "work/a": 1, "work/b": 2, c: 3 }, branchCounts: { work: 3 }, variant: "sidebar", splitPinned: true });
    const group = screen.getByRole("heading", { name: t("tag.pinned") }).parentElement!;
    expect(
      within(group)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["#work"]);
  });

  it("renames through the menu: blanks around the parts go, the new tag becomes the filter, pins follow", async () => {
    localStorage.setItem("tag-pinned", JSON.stringify(["a/b"]));
    reloadTagPrefs();
    show({ tagCounts: { a: 1, "a/b": 1 } }, "/?filter=tagSearch:a");
    fireEvent.contextMenu(screen.getByRole("button", { name: "a" }));
    fireEvent.click(screen.getByRole("menuitem", { name: t("tag.rename") }));
    const field = screen.getByRole("textbox", { name: t("tag.rename") });
    fireEvent.change(field, { target: { value: " c / d " } });
    await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
    expect(renamed).toEqual([{ parent: "rarid/-", oldTag: "a", newTag: "c/d" }]);
    expect(tagPrefs().pinned).toEqual(["c/d/b"]);
    expect(where).toBe("/?filter=tagSearch:c%2Fd");
  });

  it("a rename to a lone slash does nothing", async () => {
    show({ tagCounts: { a: 1 } });
    fireEvent.contextMenu(screen.getByRole("button", { name: "a" }));
    fireEvent.click(screen.getByRole("menuitem", { name: t("tag.rename") }));
    const field = screen.getByRole("textbox", { name: t("tag.rename") });
    fireEvent.change(field, { target: { value: "/" } });
    await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
    expect(renamed).toEqual([]);
  });

  it("merge offers neither the tag nor its descendants", () => {
    show({ tagCounts: { a: 1, "a/b": 1, z: 1 } });
    fireEvent.contextMenu(screen.getByRole("button", { name: "a" }));
    fireEvent.click(screen.getByRole("menuitem", { name: t("tag.merge-to") }));
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["#z"]);
  });

  it("read-only: no menu and no empty-state guide", () => {
    show({ tagCounts: { a: 1 }, readOnly: true });
    fireEvent.contextMenu(screen.getByRole("button", { name: "a" }));
    expect(screen.queryByRole("menu")).toBeNull();
    cleanup();
    show({ tagCounts: {}, readOnly: true });
    expect(screen.queryByText(t("tag.create-tags-guide"))).toBeNull();
  });
});
