// The line icons of the to-do model: one per priority level and one per date field.
// Also the drawing every to-do icon set shares.
import type { DateField, Priority } from "./markers";
import { PRIORITY_COLORS } from "./priority";

const PRIORITY_PATHS: Readonly<Record<Priority, string>> = {
  high: "M7 11l5-5 5 5M7 17l5-5 5 5",
  medium: "M6 15l6-6 6 6",
  low: "M6 9l6 6 6-6",
  lowest: "M7 7l5 5 5-5M7 13l5 5 5-5",
};

const DATE_PATHS: Readonly<Record<DateField, string>> = {
  start: "M5 19V5M5 5h11l-2 4 2 4H5",
  scheduled: "M12 7v5l3 2M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18",
  due: "M4 7h16v13H4zM4 11h16M8 3v4M16 3v4",
};

/** A 24-unit line drawing of `path`, stroked in `color` or the current colour. */
export function LineIcon({ path, size = 16, color }: { path: string; size?: number; color?: string | undefined }) {
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 24 24"
      aria-hidden="true"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      style={color ? { color } : undefined}
    >
      <path d={path} />
    </svg>
  );
}

/** The level's icon in its colour (lowest: chevrons down). */
export function PriorityIcon({ priority, size = 16 }: { priority: Priority; size?: number }) {
  return <LineIcon path={PRIORITY_PATHS[priority]} size={size} color={PRIORITY_COLORS[priority]} />;
}

export function DateFieldIcon({ field, size = 16 }: { field: DateField; size?: number }) {
  return <LineIcon path={DATE_PATHS[field]} size={size} />;
}
