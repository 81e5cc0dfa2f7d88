// A grid of icons to choose one from, six to a row, drawn in the chosen colour.
import { ListGlyph } from "./ListGlyph";

export function IconGrid({
  label,
  icons,
  value,
  color,
  labelOf,
  onPick,
}: {
  label: string;
  icons: readonly string[];
  value: string;
  color?: string;
  labelOf(icon: string): string;
  onPick(icon: string): void;
}) {
  return (
    <div className="todo-icon-grid" role="radiogroup" aria-label={label}>
      {icons.map((icon) => (
        <button
          key={icon}
          type="button"
          role="radio"
          aria-checked={icon === value}
          aria-label={labelOf(icon)}
          title={labelOf(icon)}
          onClick={() => onPick(icon)}
        >
          <ListGlyph icon={icon} color={color} size={18} />
        </button>
      ))}
    </div>
  );
}

/** The trimmed name's problem, if any: empty or too long (no text), or taken by another entry. */
export function nameProblem(name: string, others: readonly { name: string }[], takenKey: string): string | null | undefined {
  const trimmed = name.trim();
  if (trimmed.length < 1 || trimmed.length > NAME_LIMIT) return null;
  return others.some((o) => o.name === trimmed) ? takenKey : undefined;
}

export const NAME_LIMIT = 20;
