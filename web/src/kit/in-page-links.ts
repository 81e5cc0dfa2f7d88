// In-page links ("#" and an id, as footnotes, their back arrows and the skip link write them) move to
// their target inside the page and never reach the router: under hash routing the address's hash is
// the route, so following one would open an unknown route. The target is looked up first inside the
// nearest element marked `data-link-scope` (a memo's content: several cards may carry the same
// footnote ids), then in the whole document; a target that is nowhere leaves the click without effect.
// Route links ("#/" and a path) are the router's and are left alone.

export const LINK_SCOPE_ATTRIBUTE = "data-link-scope";

/** The element an in-page link names, seen from the link. */
export function inPageTarget(link: Element, id: string): HTMLElement | null {
  const byId = (root: ParentNode) => root.querySelector<HTMLElement>(`[id="${id.replace(/["\\]/g, "\\$&")}"]`);
  const scope = link.closest(`[${LINK_SCOPE_ATTRIBUTE}]`);
  return (scope && byId(scope)) ?? document.getElementById(id);
}

/** Brings the target into view and gives it the focus (without scrolling again), so Tab goes on from there. */
export function moveToTarget(target: HTMLElement): void {
  target.scrollIntoView({ block: "center" });
  if (!target.hasAttribute("tabindex") && target.tabIndex < 0) target.setAttribute("tabindex", "-1");
  target.focus({ preventScroll: true });
}

function onClick(event: MouseEvent): void {
  if (event.defaultPrevented || event.button !== 0) return;
  const link = (event.target as Element | null)?.closest?.("a[href]");
  const href = link?.getAttribute("href") ?? "";
  if (!link || !href.startsWith("#") || href.startsWith("#/")) return;
  event.preventDefault();
  const id = decodeURIComponent(href.slice(1));
  const target = id === "" ? null : inPageTarget(link, id);
  if (target) moveToTarget(target);
}

/** Follows in-page links of the whole page from now on; answers the removal. */
export function installInPageLinks(): () => void {
  document.addEventListener("click", onClick);
  return () => document.removeEventListener("click", onClick);
}
