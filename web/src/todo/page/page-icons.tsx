// The line icons of the to-do pages' bars, menus, rows and cards.
import { LineIcon } from "../icons";

const PATHS = {
  sun: "M12 8a4 4 0 1 0 0 8 4 4 0 0 0 0-8M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4",
  sunrise: "M12 2v6M4.9 10.9l1.4 1.4M2 18h2M20 18h2M17.7 12.3l1.4-1.4M22 22H2M8 6l4-4 4 4M16 18a4 4 0 0 0-8 0",
  "calendar-range": "M4 5h16v16H4zM4 10h16M8 3v4M16 3v4M8 14h3M13 17h3",
  "calendar-days": "M4 5h16v16H4zM4 10h16M8 3v4M16 3v4M8 14h.01M12 14h.01M16 14h.01M8 18h.01M12 18h.01",
  calendar: "M4 5h16v16H4zM4 10h16M8 3v4M16 3v4",
  "calendar-clock": "M20 11V5H4v16h7M4 10h16M8 3v4M16 3v4M17 14v3l2 1M17 12a5 5 0 1 0 0 10 5 5 0 0 0 0-10",
  chart: "M4 20V10M10 20V4M16 20v-7M22 20H2",
  "circle-dashed":
    "M10.1 2.2a10 10 0 0 1 3.8 0M17.6 3.7a10 10 0 0 1 2.7 2.7M21.8 10.1a10 10 0 0 1 0 3.8M20.3 17.6a10 10 0 0 1-2.7 2.7M13.9 21.8a10 10 0 0 1-3.8 0M6.4 20.3a10 10 0 0 1-2.7-2.7M2.2 13.9a10 10 0 0 1 0-3.8M3.7 6.4a10 10 0 0 1 2.7-2.7",
  "check-circle": "M22 11.1V12a10 10 0 1 1-5.9-9.1M22 4L12 14l-3-3",
  warning: "M10.3 3.9L1.8 18a2 2 0 0 0 1.7 3h17a2 2 0 0 0 1.7-3L13.7 3.9a2 2 0 0 0-3.4 0zM12 9v4M12 17h.01",
  "arrow-up": "M12 19V5M5 12l7-7 7 7",
  "arrow-down": "M12 5v14M19 12l-7 7-7-7",
  sidebar: "M3 4h18v16H3zM9 4v16",
  ellipsis: "M5 12h.01M12 12h.01M19 12h.01",
  chevron: "M6 9l6 6 6-6",
  check: "M5 12l5 5 9-10",
  repeat: "M17 2l4 4-4 4M3 11V9a3 3 0 0 1 3-3h15M7 22l-4-4 4-4M21 13v2a3 3 0 0 1-3 3H3",
  moon: "M12 3a7 7 0 1 0 9 9 9 9 0 1 1-9-9",
  list: "M8 6h13M8 12h13M8 18h13M3 6h.01M3 12h.01M3 18h.01",
  funnel: "M3 4h18l-7 8v7l-4 2v-9z",
  help: "M12 22a10 10 0 1 0 0-20 10 10 0 0 0 0 20M9.1 9a3 3 0 0 1 5.8 1c0 2-3 3-3 3M12 17h.01",
  "arrow-left": "M19 12H5M12 19l-7-7 7-7",
  "square-dashed": "M5 3h2M11 3h2M17 3h2M21 5v2M21 11v2M21 17v2M5 21h2M11 21h2M17 21h2M3 5v2M3 11v2M3 17v2",
  sort: "M3 6h18M6 12h12M10 18h4",
  note: "M14 3H6v18h12V7zM14 3v4h4M9 13h6M9 17h6",
  folder: "M3 6h6l2 2h10v11H3z",
  trash: "M3 6h18M8 6V4h8v2M6 6l1 15h10l1-15",
  play: "M7 4l13 8-13 8z",
  "note-plus": "M14 3H6v18h12V7zM14 3v4h4M12 11v6M9 14h6",
  search: "M11 19a8 8 0 1 0 0-16 8 8 0 0 0 0 16M21 21l-4.3-4.3",
} as const;

export type PageIconName = keyof typeof PATHS;

export function PageIcon({ name, size = 16 }: { name: PageIconName; size?: number }) {
  return <LineIcon path={PATHS[name]} size={size} />;
}
