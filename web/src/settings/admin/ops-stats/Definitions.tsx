// A block's collapsible list of what its figures mean: each term's label and its definition.
import { useT } from "../../../kit";

export const S = "setting.ops-stats-section";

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

/** A row of labelled figures. */
export function Figures({ items }: { items: readonly { label: string; value: string | number }[] }) {
  return (
    <dl className="ops-stats-figures">
      {items.map(({ label, value }) => (
        <div key={label}>
          <dt>{label}</dt>
          <dd>{value}</dd>
        </div>
      ))}
    </dl>
  );
}
