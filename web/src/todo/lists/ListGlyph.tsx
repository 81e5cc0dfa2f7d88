// The glyphs of list and smart-list icon keys, drawn in the current colour; an unknown key shows the
// folder (lists) or the funnel (smart lists) through the callers' fallbacks.
import { LineIcon } from "../icons";

const GLYPHS: Record<string, string> = {
  folder: "M3 6h6l2 2h10v11H3z",
  briefcase: "M3 7h18v13H3zM8 7V4h8v3M3 13h18",
  book: "M2 5h7a3 3 0 0 1 3 3v12a2 2 0 0 0-2-2H2zM22 5h-7a3 3 0 0 0-3 3v12a2 2 0 0 1 2-2h8z",
  lightbulb: "M9 18h6M10 22h4M12 2a7 7 0 0 0-4 12.7V16h8v-1.3A7 7 0 0 0 12 2",
  target: "M12 22a10 10 0 1 0 0-20 10 10 0 0 0 0 20M12 18a6 6 0 1 0 0-12 6 6 0 0 0 0 12M12 14a2 2 0 1 0 0-4 2 2 0 0 0 0 4",
  flag: "M4 22V4M4 4h13l-2 4 2 4H4",
  star: "M12 2l3.1 6.3 6.9 1-5 4.9 1.2 6.8L12 17.8 5.8 21l1.2-6.8-5-4.9 6.9-1z",
  heart: "M20.8 4.6a5.5 5.5 0 0 0-7.8 0L12 5.7l-1-1.1a5.5 5.5 0 0 0-7.8 7.8L12 21l8.8-8.6a5.5 5.5 0 0 0 0-7.8",
  home: "M3 10l9-7 9 7v11H3zM9 21v-7h6v7",
  coffee: "M17 8h1a4 4 0 0 1 0 8h-1M3 8h14v9a4 4 0 0 1-4 4H7a4 4 0 0 1-4-4zM6 1v3M10 1v3M14 1v3",
  dumbbell: "M6 6v12M18 6v12M3 9v6M21 9v6M6 12h12",
  shopping: "M6 2L3 6v14h18V6l-3-4zM3 6h18M16 10a4 4 0 0 1-8 0",
  plane: "M2 16l20-8-6 14-4-6zM12 16l4-8",
  music: "M9 18V5l12-2v13M9 18a3 3 0 1 1-6 0 3 3 0 0 1 6 0M21 16a3 3 0 1 1-6 0 3 3 0 0 1 6 0",
  code: "M16 18l6-6-6-6M8 6l-6 6 6 6",
  camera: "M3 7h4l2-3h6l2 3h4v13H3zM12 17a4 4 0 1 0 0-8 4 4 0 0 0 0 8",
  wallet: "M3 6h16v14H3zM3 6l13-3v3M15 13h4",
  leaf: "M11 20A7 7 0 0 1 4 13c0-6 6-10 16-10 0 10-4 17-9 17M4 21c3-5 6-8 10-10",
  funnel: "M3 4h18l-7 8v7l-4 2v-9z",
  sparkles: "M12 3l1.9 5.1L19 10l-5.1 1.9L12 17l-1.9-5.1L5 10l5.1-1.9zM19 17l.8 2.2L22 20l-2.2.8L19 23l-.8-2.2L16 20l2.2-.8z",
};

export function ListGlyph({ icon, color, size = 16 }: { icon: string; color?: string; size?: number }) {
  return <LineIcon path={GLYPHS[icon] ?? GLYPHS.folder!} size={size} color={color} />;
}
