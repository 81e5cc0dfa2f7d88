// @vitest-environment jsdom
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { installInPageLinks } from "./in-page-links";

let remove: () => void;
beforeAll(() => {
  remove = installInPageLinks();
  Element.prototype.scrollIntoView = () => {};
});
afterAll(() => remove());

/** Clicks a link of `href` in a page with a main area; answers whether the click's default went ahead, and the focus. */
function click(href: string) {
  document.body.innerHTML = `<a href="${href}">go</a><main id="main-content">page</main>`;
  const event = new MouseEvent("click", { bubbles: true, cancelable: true, button: 0 });
  const followed = document.querySelector("a")!.dispatchEvent(event);
  return { followed, focused: document.activeElement?.id ?? "" };
}

describe("in-page links", () => {
  it.each([
    ["the skip link moves the focus to the main area", "#main-content", { followed: false, focused: "main-content" }],
    ["a link to no element does nothing", "#nowhere", { followed: false, focused: "" }],
    ["a bare hash does nothing", "#", { followed: false, focused: "" }],
    ["a route link is the router's", "#/todo", { followed: true, focused: "" }],
    ["an outside address is not an in-page link", "https://example.org/#x", { followed: true, focused: "" }],
  ])("%s", (_, href, outcome) => {
    (document.activeElement as HTMLElement | null)?.blur();
    expect(click(href)).toEqual(outcome);
  });
});
