// The navigation sections behind the phone tab bar and the navigation settings.
export type SectionId = "rarid" | "todo" | "review" | "walk" | "weread" | "insight" | "attachments";
export type NavPlatform = "desktop" | "mobile";

export interface NavSection {
  id: SectionId;
  path: string;
  titleKey: string;
  platforms: readonly NavPlatform[];
}

const BOTH: readonly NavPlatform[] = ["desktop", "mobile"];

export const NAV_SECTIONS: readonly NavSection[] = [
  { id: "rarid", path: "/", titleKey: "common.rarid", platforms: BOTH },
  { id: "todo", path: "/todo", titleKey: "todo.title", platforms: BOTH },
  { id: "review", path: "/random-review", titleKey: "random-review.title", platforms: BOTH },
  { id: "walk", path: "/random-walk", titleKey: "random-walk.title", platforms: BOTH },
  { id: "weread", path: "/weread", titleKey: "weread-workspace.title", platforms: BOTH },
  { id: "insight", path: "/insight", titleKey: "insight.title", platforms: BOTH },
  { id: "attachments", path: "/attachments", titleKey: "common.attachments", platforms: ["desktop"] },
];

/** The pseudo-section under which the tab bar gathers the rest. */
export const MORE_SECTION = { id: "more", path: "", titleKey: "common.more" } as const;

export const DEFAULT_NAV_ORDER: readonly SectionId[] = ["rarid", "review", "walk", "weread", "insight", "todo", "attachments"];
const CATALOGUE_ORDER = NAV_SECTIONS.map((s) => s.id);

export interface NavigationSettings {
  navigationOrder?: readonly string[];
  navigationHidden?: readonly string[];
}

export interface NormalizedNavigation {
  order: SectionId[];
  hidden: SectionId[];
}

const known = (id: string): id is SectionId => (CATALOGUE_ORDER as string[]).includes(id);
const cleaned = (id: string) => id.trim().toLowerCase();

export function normalizeNavigation(settings: NavigationSettings | undefined): NormalizedNavigation {
  const order = settings?.navigationOrder ?? [];
  const hiddenList = settings?.navigationHidden ?? [];
  const out: SectionId[] = order.length === 0 ? [...DEFAULT_NAV_ORDER] : ["rarid"];
  for (const raw of order) {
    const id = cleaned(raw);
    if (known(id) && !out.includes(id)) out.push(id);
  }
  for (const id of CATALOGUE_ORDER) if (!out.includes(id)) out.push(id);
  const hidden: SectionId[] = [];
  for (const raw of hiddenList) {
    const id = cleaned(raw);
    if (known(id) && id !== "rarid" && !hidden.includes(id)) hidden.push(id);
  }
  return { order: out, hidden };
}

const sectionOf = (id: SectionId) => NAV_SECTIONS.find((s) => s.id === id)!;

export function visibleSections(settings: NavigationSettings | undefined, platform: NavPlatform): NavSection[] {
  const { order, hidden } = normalizeNavigation(settings);
  return order
    .filter((id) => !hidden.includes(id))
    .map(sectionOf)
    .filter((s) => s.platforms.includes(platform));
}

export interface TabBar {
  primary?: NavSection;
  secondary?: NavSection;
  more: NavSection[];
  /** The section reached through "more" when the current page is one of them, else "more" itself. */
  trailing: { section: NavSection; fromMore: true } | { section: typeof MORE_SECTION; fromMore: false };
}

export function phoneTabBar(visible: readonly NavSection[], currentPath: string): TabBar {
  const [primary, secondary, ...more] = visible;
  const current = more.find((s) => s.path === currentPath);
  return {
    primary,
    secondary,
    more,
    trailing: current ? { section: current, fromMore: true } : { section: MORE_SECTION, fromMore: false },
  };
}

/** Moves `from` to the position of `to`; answers the order unchanged when the move is refused. */
export function moveSection(order: readonly SectionId[], from: string, to: string): SectionId[] {
  const refused =
    from === "rarid" || to === "rarid" || from === to || !order.includes(from as SectionId) || !order.includes(to as SectionId);
  if (refused) return [...order];
  const out = order.filter((id) => id !== from);
  out.splice(order.indexOf(to as SectionId), 0, from as SectionId);
  return out;
}
