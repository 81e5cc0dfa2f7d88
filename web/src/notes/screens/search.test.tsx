// @vitest-environment jsdom
import { cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { useNavigate } from "react-router";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { t } from "../../kit";
import { Archived } from "./Archived";
import { Home } from "./Home";
import { listRequest } from "./list-request";
import { stubListLayout } from "./list-layout.test-support";
import { mirrorWith, renderAt } from "./screens.test-support";

let restoreLayout: () => void;
beforeAll(() => (restoreLayout = stubListLayout()));
afterAll(() => restoreLayout());
afterEach(cleanup);

const address = () => screen.getByTestId("address").textContent;
const shown = (container: HTMLElement) => [...container.querySelectorAll(".memo-view")].map((v) => v.getAttribute("data-memo"));
const count = (container: HTMLElement) => container.querySelector(".memo-search-count")?.textContent;
const field = () => screen.getByRole("searchbox") as HTMLInputElement;

function History() {
  const navigate = useNavigate();
  return (
    <>
      <button onClick={() => void navigate("/?filter=contentSearch:trip")}>link</button>
      <button onClick={() => void navigate(-1)}>back</button>
    </>
  );
}
const homeRoutes = [{ path: "/", element: <Home /> }];

const RARID: Parameters<typeof mirrorWith>[0] = [
  ["w1", { content: "周一会议纪要 #work", tags: ["work"], displayTime: "2024-05-04T09:00:00Z" }],
  ["w2", { content: "plan the trip #work", tags: ["work"], displayTime: "2024-05-03T09:00:00Z" }],
  ["h1", { content: "plan the garden #home", tags: ["home"], displayTime: "2024-05-02T09:00:00Z" }],
  ["old", { content: "plan from last year", state: "ARCHIVED", displayTime: "2024-05-01T09:00:00Z" }],
  ["shed", { content: "the shed", state: "ARCHIVED", displayTime: "2024-04-01T09:00:00Z" }],
];

describe("searching the memo lists", () => {
  it("narrows the list from the mirror as the user types, offline and in Chinese, and counts the matches", async () => {
    (await mirrorWith(RARID)).state.online = false;
    const { container } = renderAt("/", homeRoutes);
    await waitFor(() => expect(shown(container)).toEqual(["rarid/w1", "rarid/w2", "rarid/h1"]));
    expect(field().hasAttribute("data-topbar-search")).toBe(true);
    fireEvent.change(field(), { target: { value: "会议" } });
    await waitFor(() => expect(shown(container)).toEqual(["rarid/w1"]));
    expect(address()).toBe("/?filter=contentSearch%3A%25E4%25BC%259A%25E8%25AE%25AE");
    expect(count(container)).toBe(t("memo-search.count", { count: 1 }));
    fireEvent.change(field(), { target: { value: "plan  the" } });
    await waitFor(() => expect(shown(container)).toEqual(["rarid/w2", "rarid/h1"]));
    expect(count(container)).toBe(t("memo-search.count", { count: 2 }));
  });

  it("combines the search with the tag filter and keeps both in the address", async () => {
    await mirrorWith(RARID);
    const { container } = renderAt("/?filter=tagSearch:work", homeRoutes);
    await waitFor(() => expect(shown(container)).toEqual(["rarid/w1", "rarid/w2"]));
    fireEvent.change(field(), { target: { value: "plan" } });
    await waitFor(() => expect(shown(container)).toEqual(["rarid/w2"]));
    expect(address()).toBe("/?filter=tagSearch%3Awork%2CcontentSearch%3Aplan");
  });

  it("says when nothing matches, and Escape clears the search", async () => {
    await mirrorWith(RARID);
    const { container } = renderAt("/?filter=contentSearch:zebra", homeRoutes);
    await waitFor(() =>
      expect(container.querySelector(".memo-list-empty")?.textContent).toBe(t("memo-search.no-match", { query: "zebra" })),
    );
    expect(field().value).toBe("zebra");
    fireEvent.keyDown(field(), { key: "Escape" });
    expect(field().value).toBe("");
    expect(address()).toBe("/");
    await waitFor(() => expect(shown(container)).toHaveLength(3));
  });

  it("back and forward bring a search into the field and the list while the page stays", async () => {
    await mirrorWith(RARID);
    const { container } = renderAt("/?filter=contentSearch:garden", [
      {
        path: "/",
        element: (
          <>
            <History />
            <Home />
          </>
        ),
      },
    ]);
    await waitFor(() => expect(shown(container)).toEqual(["rarid/h1"]));
    fireEvent.click(screen.getByText("link"));
    await waitFor(() => expect(shown(container)).toEqual(["rarid/w2"]));
    expect(field().value).toBe("trip");
    fireEvent.click(screen.getByText("back"));
    await waitFor(() => expect(shown(container)).toEqual(["rarid/h1"]));
    expect(field().value).toBe("garden");
    expect(address()).toBe("/?filter=contentSearch:garden");
  });

  it("searches the archive as well", async () => {
    await mirrorWith(RARID);
    const { container } = renderAt("/archived?filter=contentSearch:plan", [{ path: "/archived", element: <Archived /> }]);
    await waitFor(() => expect(shown(container)).toEqual(["rarid/old"]));
  });

  it("Ctrl+K and the page event focus-search focus the field", async () => {
    await mirrorWith([]);
    renderAt("/", homeRoutes);
    fireEvent.keyDown(window, { key: "k", ctrlKey: true });
    expect(document.activeElement).toBe(field());
    field().blur();
    window.dispatchEvent(new Event("focus-search"));
    expect(document.activeElement).toBe(field());
  });
});

describe("listRequest", () => {
  it.each([
    ["one word", "plan", 'content.contains("plan")'],
    ["words split at blanks", " plan  trip ", 'content.contains("plan") && content.contains("trip")'],
    [
      "quotes and backslashes escaped",
      'say "hi" a\\b',
      'content.contains("say") && content.contains("\\"hi\\"") && content.contains("a\\\\b")',
    ],
  ])("%s", (_, value, filter) => {
    expect(listRequest({}, [{ factor: "contentSearch", value }]).filter).toBe(filter);
  });
});
