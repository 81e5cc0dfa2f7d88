// The cards and the column of a settings section.
import type { ReactNode } from "react";

/** A titled card: the title in small capitals above a rounded card. */
export function SettingGroup({
  title,
  description,
  children,
  id,
}: {
  title?: ReactNode;
  description?: ReactNode;
  children: ReactNode;
  id?: string;
}) {
  return (
    <section className="setting-group" id={id}>
      {title && <h3 className="setting-group-title">{title}</h3>}
      <div className="setting-group-card">{children}</div>
      {description && <p className="setting-group-description">{description}</p>}
    </section>
  );
}

/** The outer column of a section, with a header row when a title, description or actions are given. */
export function SectionFrame({
  title,
  description,
  actions,
  children,
}: {
  title?: ReactNode;
  description?: ReactNode;
  actions?: ReactNode;
  children: ReactNode;
}) {
  return (
    <div className="setting-section">
      {(title || description || actions) && (
        <header className="setting-section-header">
          <div>
            {title && <h2 className="setting-section-title">{title}</h2>}
            {description && <p className="setting-section-description">{description}</p>}
          </div>
          {actions && <div className="setting-section-actions">{actions}</div>}
        </header>
      )}
      {children}
    </div>
  );
}
