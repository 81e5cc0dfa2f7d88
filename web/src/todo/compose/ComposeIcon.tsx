// The line icons of the capture bar and the composer.
import { LineIcon } from "../icons";

const PATHS = {
  calendar: "M4 5h16v16H4zM4 10h16M8 3v4M16 3v4",
  flag: "M5 21V4M5 4h11l-2 4 2 4H5",
  bell: "M6 8a6 6 0 0 1 12 0c0 7 3 9 3 9H3s3-2 3-9M10.3 21a1.9 1.9 0 0 0 3.4 0",
  wand: "M15 4V2M15 10V8M11 6h2M17 6h2M3 21l12-12M13 3l1 1M17 3l-1 1",
  mic: "M12 2a3 3 0 0 0-3 3v7a3 3 0 0 0 6 0V5a3 3 0 0 0-3-3M19 10v2a7 7 0 0 1-14 0v-2M12 19v3",
  send: "M22 2L11 13M22 2l-7 20-4-9-9-4z",
  stop: "M6 6h12v12H6z",
  chevron: "M9 6l6 6-6 6",
} as const;

export type ComposeIconName = keyof typeof PATHS;

export function ComposeIcon({ name, size = 16, color }: { name: ComposeIconName; size?: number; color?: string }) {
  return <LineIcon path={PATHS[name]} size={size} color={color} />;
}
