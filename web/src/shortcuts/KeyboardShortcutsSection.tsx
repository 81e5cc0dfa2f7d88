// The settings section `keyboard-shortcuts`: one card per scope listing every shortcut with its keys,
// and a card to go back to the built-in combinations.
import { toast, useT } from "../kit";
import { isMacPlatform, shortcutLabelKey, type ShortcutScope } from "./registry";
import { ShortcutButton } from "./ShortcutButton";
import { useResetShortcuts, useSaveShortcut, useShortcutBindings } from "./useShortcutBindings";
import "./shortcuts.css";

const SCOPES: ShortcutScope[] = ["editor", "global"];

export function KeyboardShortcutsSection() {
  const t = useT();
  const { bindings, registry } = useShortcutBindings();
  const saveOne = useSaveShortcut();
  const reset = useResetShortcuts();
  const save = (id: string, combo: string) => saveOne.mutateAsync({ id, combo });
  const resetAll = () =>
    reset.mutate(undefined, {
      onSuccess: () => toast.success(t("shortcuts.reset-all-success")),
      onError: () => toast.error(t("message.error")),
    });
  return (
    <div className="shortcuts-section">
      <p className="shortcuts-subtitle">{t("shortcuts.section-subtitle")}</p>
      {SCOPES.map((scope) => (
        <section key={scope} className="shortcuts-card" aria-label={t(`shortcuts.group-${scope}`)}>
          <h3>{t(`shortcuts.group-${scope}`)}</h3>
          <ul>
            {registry
              .filter((e) => e.scope === scope)
              .map((entry) => (
                <li key={entry.id} className="shortcuts-row">
                  <span>
                    {t(shortcutLabelKey(entry.id))}
                    {entry.otherNote && !isMacPlatform() && <small className="shortcuts-note">{t(entry.otherNote)}</small>}
                  </span>
                  <ShortcutButton entry={entry} bindings={bindings} registry={registry} save={save} />
                </li>
              ))}
          </ul>
        </section>
      ))}
      <section className="shortcuts-card shortcuts-reset">
        <p>{t("shortcuts.reset-all-defaults-hint")}</p>
        <button type="button" disabled={reset.isPending} onClick={resetAll}>
          {t("shortcuts.reset-all-defaults")}
        </button>
      </section>
    </div>
  );
}
