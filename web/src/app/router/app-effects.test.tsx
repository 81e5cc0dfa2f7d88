// @vitest-environment jsdom
import { cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../../frame/testing/fake-shell";

const instance = vi.hoisted(() => ({ generalSetting: {} as Record<string, unknown> }));
vi.mock("../../frame/session", () => ({ useInstance: () => instance, useAuth: () => ({}) }));

import { useInstanceCustomisation } from "./app-effects";
import { formatMemoFilters, parseMemoFilters } from "../../notes/screens/memo-filter";
import { moveSection, normalizeNavigation, phoneTabBar, visibleSections } from "./navigation";
import { routeLayoutConfig } from "./layout-config";

afterEach(() => {
  cleanup();
  document.head.querySelectorAll("script").forEach((s) => s.remove());
});

describe("the instance's additional script", () => {
  const setting = { additionalScript: "window.__ran = true;", additionalStyle: "body { color: red; }" };

  it("is never run inside the shell, while its style applies", () => {
    const shell = installFakeShell();
    instance.generalSetting = setting;
    renderHook(useInstanceCustomisation);
    expect(document.head.querySelector("script")).toBeNull();
    expect(document.body.querySelector("style")?.textContent).toBe("body { color: red; }");
    shell.remove();
  });

  it("is added to the head in a plain browser", () => {
    instance.generalSetting = setting;
    renderHook(useInstanceCustomisation);
    expect(document.head.querySelector("script")?.textContent).toBe("window.__ran = true;");
  });

  it("titles the page and points its icon at the logo, or at the default logo", () => {
    const icon = document.head.appendChild(Object.assign(document.createElement("link"), { rel: "icon", href: "/x.png" }));
    instance.generalSetting = { customProfile: { title: "Team notes", logoUrl: "" } };
    renderHook(useInstanceCustomisation);
    expect(document.title).toBe("Team notes");
    expect(icon.getAttribute("href")).toBe("/logo.webp");
    icon.remove();
  });
});

describe("the memo filter parameter", () => {
  it("writes a value with a comma URI-encoded, so it reads back whole", () => {
    const filters = [
      { factor: "tagSearch", value: "a,b" },
      { factor: "contentSearch", value: "x:y" },
    ];
    expect(formatMemoFilters(filters)).toBe("tagSearch:a%2Cb,contentSearch:x%3Ay");
    expect(parseMemoFilters(formatMemoFilters(filters))).toEqual(filters);
  });

  it.each(["nofactor", ":v", "tag:%E0%A4%A"])("reads the unreadable %j as no filters", (param) => {
    expect(parseMemoFilters(param)).toEqual([]);
  });
});

describe("the navigation sections", () => {
  it("normalise a messy order and a hidden rarid", () => {
    expect(normalizeNavigation({ navigationOrder: ["Todo", "nope", "todo"], navigationHidden: ["rarid"] })).toEqual({
      order: ["rarid", "todo", "review", "walk", "weread", "insight", "attachments"],
      hidden: [],
    });
  });

  it("give a user without settings the default order", () => {
    expect(normalizeNavigation(undefined).order).toEqual(["rarid", "review", "walk", "weread", "insight", "todo", "attachments"]);
  });

  it("keep attachments off the phone and fill the tab bar", () => {
    const visible = visibleSections({ navigationHidden: ["walk"] }, "mobile");
    expect(visible.map((s) => s.id)).toEqual(["rarid", "review", "weread", "insight", "todo"]);
    const bar = phoneTabBar(visible, "/insight");
    expect([bar.primary?.id, bar.secondary?.id, bar.trailing.section.id, bar.trailing.fromMore]).toEqual([
      "rarid",
      "review",
      "insight",
      true,
    ]);
    expect(phoneTabBar(visible, "/").trailing.section.id).toBe("more");
  });

  it("refuse moves of rarid, onto itself or of unknown ids", () => {
    const order = normalizeNavigation(undefined).order;
    for (const [from, to] of [
      ["rarid", "todo"],
      ["todo", "rarid"],
      ["todo", "todo"],
      ["x", "todo"],
    ])
      expect(moveSection(order, from!, to!)).toEqual(order);
    expect(moveSection(order, "todo", "review")).toEqual(["rarid", "todo", "review", "walk", "weread", "insight", "attachments"]);
  });
});

describe("the header layout of a route", () => {
  it.each([
    ["/random-walk", { left: "back", showSearch: false, contentUnderHeader: true, hideBottomNav: true }],
    ["/", { left: "memo-explorer", showSearch: true, contentUnderHeader: true, listMenu: true }],
    ["/weread", { left: "memo-explorer", showSearch: false, contentUnderHeader: true }],
    ["/setting", { left: "back", showSearch: false, contentUnderHeader: true }],
    ["/u/alice", { left: "memo-explorer", showSearch: true, contentUnderHeader: true }],
    ["/weread/book/b1/cards", { left: "back", showSearch: false, contentUnderHeader: true }],
    ["/auth/signup", undefined],
    ["/quick-memo", undefined],
  ])("%s", (path, layout) => expect(routeLayoutConfig(path)).toEqual(layout));
});
