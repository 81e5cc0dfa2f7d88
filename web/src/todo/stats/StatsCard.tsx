// The frame of one statistics card: heading, sub-line and badge, the content, and a note.
import type { ReactNode } from "react";

export function StatsCard({
  title,
  sub,
  badge,
  note,
  className,
  children,
}: {
  title: string;
  sub?: string;
  badge?: ReactNode;
  note?: string;
  className?: string;
  children: ReactNode;
}) {
  return (
    <section className={`stats-card${className ? ` ${className}` : ""}`}>
      <header className="stats-card-head">
        <div>
          <h2 className="stats-card-title">{title}</h2>
          {sub && <p className="stats-card-sub">{sub}</p>}
        </div>
        {badge !== undefined && badge !== null && <span className="stats-badge">{badge}</span>}
      </header>
      {children}
      {note && <p className="stats-card-note">{note}</p>}
    </section>
  );
}
