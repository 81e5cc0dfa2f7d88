// "Changelog": the newest release of the built-in changelog.
import { AdaptiveDialog, useT } from "../../kit";
import changelog from "./CHANGELOG.md?raw";
import { groupIcon, newestRelease } from "./changelog";

const release = newestRelease(changelog);

/** The version of the newest release of the built-in changelog, none when it holds none. */
export const NEWEST_CHANGELOG_VERSION: string | undefined = release?.version;

export function ChangelogDialog({ onClose }: { onClose(): void }) {
  const t = useT();
  return (
    <AdaptiveDialog open onClose={onClose} title={t("setting.about-section.changelog")}>
      {!release ? (
        <p>{t("setting.about-section.no-changelog")}</p>
      ) : (
        <article className="setting-changelog">
          <h3>
            v{release.version} {release.date && <time>{release.date}</time>}
          </h3>
          {release.summary.map((p, i) => (
            <p key={i}>{p}</p>
          ))}
          {release.groups.map((g) => (
            <section key={g.title}>
              <h4>
                <span aria-hidden="true">{groupIcon(g.title)}</span> {g.title}
              </h4>
              <ul>
                {g.entries.map((e, i) => (
                  <li key={i}>
                    {e.label && <strong>{e.label}: </strong>}
                    {e.text}
                  </li>
                ))}
              </ul>
            </section>
          ))}
        </article>
      )}
    </AdaptiveDialog>
  );
}
