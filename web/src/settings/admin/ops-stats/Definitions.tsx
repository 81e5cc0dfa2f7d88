// A block's collapsible list of what its figures mean: each term's label and its definition.
import type { CSSProperties } from "react";
import { useT } from "../../../kit";

export const S = "setting.ops-stats-section";

const PLATFORMS = new Set(["desktop", "ios", "android", "harmony", "web"]);

/** The display name of a client platform; an unknown one as it came, none as "Unknown". */
export function platformLabel(platform: string, t: ReturnType<typeof useT>): string {
  if (!platform) return t(`${S}.segments.unknown`);
  return PLATFORMS.has(platform) ? t(`${S}.platform.${platform}`) : platform;
}

/** `block` names the texts' group; each term has the label `<block>.<term>` and the meaning `<block>.define.<term>`. */
export function Definitions({ block, terms }: { block: string; terms: readonly string[] }) {
  const t = useT();
  return (
    <details className="ops-stats-definitions">
      <summary>{t(`${S}.definitions`)}</summary>
      <dl>
        {terms.map((term) => (
          <div key={term}>
            <dt>{t(`${S}.${block}.${term}`)}</dt>
            <dd>{t(`${S}.${block}.define.${term}`)}</dd>
          </div>
        ))}
      </dl>
    </details>
  );
}

/** A row of labelled figures, `columns` to a line. */
export function Figures({ items, columns }: { items: readonly { label: string; value: string | number }[]; columns: number }) {
  return (
    <dl className="ops-stats-figures" style={{ "--ops-stats-columns": columns } as CSSProperties}>
      {items.map(({ label, value }) => (
        <div key={label}>
          <dt>{label}</dt>
          <dd>{value}</dd>
        </div>
      ))}
    </dl>
  );
}
