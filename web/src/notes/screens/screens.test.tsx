// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { t } from "../../kit";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { Archived } from "./Archived";
import { Home } from "./Home";
import { stubListLayout } from "./list-layout.test-support";
import { MemoDetail } from "./MemoDetail";
import { PagedMemoList } from "./PagedMemoList";
import { MemoWorkspace, PANE_HOST_ATTRIBUTE } from "./MemoWorkspace";
import { paneController } from "./pane-registry";
import { mirrorWith, renderAt } from "./screens.test-support";
import { useOpenMemo } from "./open-memo";
import { registerTaskToggle } from "../render";
import { getMemoLocalFirst } from "../local";

let restoreLayout: () => void;
beforeAll(() => (restoreLayout = stubListLayout()));
afterAll(() => restoreLayout());
afterEach(cleanup);

const address = () => screen.getByTestId("address").textContent;
const detailRoutes = [{ path: "/rarid/:uid", element: <MemoDetail /> }];

describe("MemoDetail", () => {
  it("loads one memo from the mirror and renders it", async () => {
    await mirrorWith([["a1", { content: "# Plan\n\nsee [[memo:b2|the other]] #work" }], ["b2"]]);
    const { container } = renderAt("/rarid/a1", detailRoutes);
    await waitFor(() => expect(container.querySelector(".memo-view h1")?.textContent).toBe("Plan"));
    expect(container.querySelector(".memo-tag")?.getAttribute("data-tag")).toBe("work");
    fireEvent.click(container.querySelector("a.memo-link")!);
    expect(address()).toBe("/rarid/b2");
    await waitFor(() => expect(container.querySelector(".memo-content")?.textContent).toBe("memo b2"));
  });

  it("says so when the memo is neither in the mirror nor reachable", async () => {
    (await mirrorWith([])).state.online = false;
    renderAt("/rarid/zz9", detailRoutes);
    const alert = await screen.findByRole("alert", {}, { timeout: 5000 });
    expect(alert.textContent).toContain("memo unavailable offline: rarid/zz9");
  });

  it("a task box in the card ticks its task in the memo's text through the registered operation", async () => {
    await mirrorWith([["a1", { content: "- [ ] one\n- [ ] two" }]]);
    registerTaskToggle((content, index, checked) =>
      content
        .split("\n")
        .map((line, i) => (i === index ? line.replace("[ ]", checked ? "[x]" : "[ ]") : line))
        .join("\n"),
    );
    const { container } = renderAt("/rarid/a1", detailRoutes);
    await waitFor(() => expect(container.querySelectorAll(".memo-view input[type=checkbox]")).toHaveLength(2));
    fireEvent.click(container.querySelectorAll(".memo-view input[type=checkbox]")[1]!);
    await waitFor(async () => expect((await getMemoLocalFirst("rarid/a1")).content).toBe("- [ ] one\n- [x] two"));
    registerTaskToggle(undefined);
  });

  it("starts in the editor when asked to", async () => {
    await mirrorWith([["a1", { content: "draft text" }]]);
    const { container } = renderAt("/rarid/a1", detailRoutes, { startEditing: true });
    await waitFor(() => expect(container.querySelector(".memo-view .cm-editor")).not.toBeNull());
  });
});

describe("memo lists", () => {
  it("Home shows the composer above the user's rarid, newest first", async () => {
    await mirrorWith([
      ["old", { displayTime: "2024-05-01T09:00:00Z", content: "older" }],
      ["new", { displayTime: "2024-05-03T09:00:00Z", content: "newer" }],
      ["gone", { displayTime: "2024-05-02T09:00:00Z", content: "archived one", state: "ARCHIVED" }],
    ]);
    const { container } = renderAt("/", [{ path: "/", element: <Home /> }]);
    await waitFor(() => expect(container.querySelectorAll(".memo-view")).toHaveLength(2));
    expect([...container.querySelectorAll(".memo-view")].map((v) => v.getAttribute("data-memo"))).toEqual(["rarid/new", "rarid/old"]);
    expect(container.querySelector(".memo-home-composer .cm-editor")).not.toBeNull();
  });

  it.each([
    ["/", <Home />, "NORMAL"],
    ["/archived", <Archived />, "ARCHIVED"],
  ] as const)("%s shows pinned rarid first, then the newest", async (path, element, state) => {
    await mirrorWith([
      ["old-pin", { displayTime: "2024-05-01T09:00:00Z", pinned: true, state }],
      ["new", { displayTime: "2024-05-03T09:00:00Z", state }],
      ["mid", { displayTime: "2024-05-02T09:00:00Z", state }],
    ]);
    const { container } = renderAt(path, [{ path, element }]);
    await waitFor(() => expect(container.querySelectorAll(".memo-view")).toHaveLength(3));
    expect([...container.querySelectorAll(".memo-view")].map((v) => v.getAttribute("data-memo"))).toEqual([
      "rarid/old-pin",
      "rarid/new",
      "rarid/mid",
    ]);
  });

  it("says why a list could not load instead of calling it empty", async () => {
    (await mirrorWith([["a1"]])).state.online = false;
    renderAt("/", [{ path: "/", element: <PagedMemoList request={{ filter: "visibility == 'PUBLIC'" }} empty={<p>empty</p>} /> }]);
    const alert = await screen.findByRole("alert", {}, { timeout: 5000 });
    expect(alert.textContent).toContain("unsupported offline filter fragment");
    expect(alert.textContent).not.toContain("empty");
  });

  it("a tag chip filters the home list by that tag (sub-tags included)", async () => {
    await mirrorWith([
      ["w1", { content: "plan #work", tags: ["work"], displayTime: "2024-05-03T09:00:00Z" }],
      ["w2", { content: "minutes #work/meetings", tags: ["work/meetings"], displayTime: "2024-05-02T09:00:00Z" }],
      ["h1", { content: "walk #home", tags: ["home"], displayTime: "2024-05-01T09:00:00Z" }],
    ]);
    const { container } = renderAt("/", [{ path: "/", element: <Home /> }]);
    await waitFor(() => expect(container.querySelectorAll(".memo-view")).toHaveLength(3));
    fireEvent.click(container.querySelector('[data-memo="rarid/w1"] .memo-tag')!);
    expect(address()).toBe("/?filter=tagSearch%3Awork");
    await waitFor(() => expect(container.querySelectorAll(".memo-view")).toHaveLength(2));
    expect([...container.querySelectorAll(".memo-view")].map((v) => v.getAttribute("data-memo"))).toEqual(["rarid/w1", "rarid/w2"]);
  });

  it("Archived lists only archived rarid", async () => {
    await mirrorWith([["kept"], ["gone", { state: "ARCHIVED" }]]);
    const { container } = renderAt("/archived", [{ path: "/archived", element: <Archived /> }]);
    await waitFor(() => expect(container.querySelectorAll(".memo-view")).toHaveLength(1));
    expect(container.querySelector(".memo-view")?.getAttribute("data-memo")).toBe("rarid/gone");
  });

  it("the page, its empty state and the card's menu call the place by the account menu's name", async () => {
    await mirrorWith([["kept"]]);
    const bin = t("common.recycle-bin");
    renderAt("/archived", [{ path: "/archived", element: <Archived /> }]);
    expect((await screen.findByRole("heading", { level: 1 })).textContent).toBe(bin);
    expect((await screen.findByText(t("memo-list.archived-empty"))).textContent).toContain(bin);
    cleanup();
    const { container } = renderAt("/", [{ path: "/", element: <Home /> }]);
    await waitFor(() => expect(container.querySelector(".memo-view")).not.toBeNull());
    fireEvent.click(within(container.querySelector(".memo-view")!).getByRole("button", { name: t("memo-card.more") }));
    expect(screen.getAllByRole("menuitem").some((item) => item.textContent?.includes(bin))).toBe(true);
  });
});

function OpenButton({ name }: { name: string }) {
  const open = useOpenMemo();
  return <button onClick={() => open(name)}>open {name}</button>;
}

describe("MemoWorkspace", () => {
  const routes = [
    {
      path: "/",
      element: (
        <MemoWorkspace>
          <OpenButton name="rarid/a1" />
        </MemoWorkspace>
      ),
    },
    ...detailRoutes,
  ];

  it("marks the document while mounted and registers its pane controller", async () => {
    await mirrorWith([]);
    const { unmount } = renderAt("/", routes);
    expect(document.documentElement.hasAttribute(PANE_HOST_ATTRIBUTE)).toBe(true);
    expect(paneController()).not.toBeNull();
    unmount();
    expect(document.documentElement.hasAttribute(PANE_HOST_ATTRIBUTE)).toBe(false);
    expect(paneController()).toBeNull();
  });

  it("opens a memo in the side pane, not on its page, and closes it", async () => {
    await mirrorWith([["a1", { content: "pane text" }]]);
    const { container } = renderAt("/?filter=tagSearch:x", routes);
    fireEvent.click(screen.getByText("open rarid/a1"));
    expect(address()).toBe("/?filter=tagSearch%3Ax&memo=a1");
    await waitFor(() => expect(container.querySelector(".object-pane .memo-content")?.textContent).toBe("pane text"));
    fireEvent.click(container.querySelector(".object-pane-header > button[aria-label]:last-of-type")!);
    expect(address()).toBe("/?filter=tagSearch%3Ax");
  });

  it("pane controller: openInPane with filters cleared, the voice pane on and off", async () => {
    await mirrorWith([["a1"]]);
    renderAt("/?filter=x:y", routes);
    act(() => paneController()!.openInPane("rarid/a1", "word", { clearFilters: true }));
    expect(address()).toBe("/?memo=a1&hl=word");
    act(() => paneController()!.openVoicePane());
    expect(address()).toBe("/?voice=1");
    act(() => paneController()!.closeVoicePane());
    expect(address()).toBe("/");
  });

  it("composes a new memo in the pane on desktop-new-memo", async () => {
    await mirrorWith([]);
    const { container } = renderAt("/", routes);
    act(() => void window.dispatchEvent(new CustomEvent("desktop-new-memo", { detail: { voice: false } })));
    expect(container.querySelector(".memo-workspace-pane .cm-editor")).not.toBeNull();
  });
});
