// Choosing several tags: the user's tags by count (then name), the chosen ones too, with a search.
import { useMemo, useState } from "react";
import { Dialog, useT } from "../../kit";

const R = "setting.daily-review-section";

/** Every counted tag plus the chosen ones, most used first, then by name. */
export function pickerTags(counts: Readonly<Record<string, number>>, chosen: readonly string[]): string[] {
  const all = new Map(Object.entries(counts));
  for (const tag of chosen) if (!all.has(tag)) all.set(tag, 0);
  return [...all.entries()].sort(([a, x], [b, y]) => y - x || a.localeCompare(b)).map(([tag]) => tag);
}

export function TagPicker({
  open,
  counts,
  initial,
  onClose,
}: {
  open: boolean;
  counts: Readonly<Record<string, number>>;
  initial: readonly string[];
  onClose(chosen: string[]): void;
}) {
  const t = useT();
  const [chosen, setChosen] = useState<string[]>([...initial]);
  const [search, setSearch] = useState("");
  const tags = useMemo(() => pickerTags(counts, chosen), [counts, chosen]);
  const shown = tags.filter((tag) => tag.toLowerCase().includes(search.trim().toLowerCase()));
  const toggle = (tag: string) => setChosen((c) => (c.includes(tag) ? c.filter((x) => x !== tag) : [...c, tag]));
  return (
    <Dialog open={open} onClose={() => onClose(chosen)} title={t(`${R}.tags`)}>
      <div className="setting-form">
        <input
          className="setting-input"
          type="search"
          placeholder={t(`${R}.tag-search`)}
          aria-label={t(`${R}.tag-search`)}
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <div className="tag-picker-list">
          {shown.map((tag) => (
            <label key={tag} className="setting-check">
              <input type="checkbox" checked={chosen.includes(tag)} onChange={() => toggle(tag)} />#{tag}
              <span className="tag-picker-count">{counts[tag] ?? 0}</span>
            </label>
          ))}
        </div>
        <div className="setting-dialog-actions">
          <button type="button" className="setting-button" data-variant="primary" onClick={() => onClose(chosen)}>
            {t(`${R}.tags-done`, { count: chosen.length })}
          </button>
        </div>
      </div>
    </Dialog>
  );
}
