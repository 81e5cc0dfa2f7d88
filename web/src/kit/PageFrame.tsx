// The frame of a page: a header with its title and actions, then the scrolling body.
import type { ReactNode } from "react";

export function PageFrame({ title, actions, children }: { title?: ReactNode; actions?: ReactNode; children: ReactNode }) {
  return (
    <section className="kit-page">
      {(title || actions) && (
        <header className="kit-page-header">
          {title && <h1 className="kit-page-title">{title}</h1>}
          {actions && <div className="kit-page-actions">{actions}</div>}
        </header>
      )}
      <div className="kit-page-body">{children}</div>
    </section>
  );
}
