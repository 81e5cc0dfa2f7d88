// Renders a page module loaded on demand; while it loads, a centred spinner or, when quiet, nothing.
import { Suspense, type ComponentType } from "react";
import { Spinner } from "../../kit";

export function LazyPage({ page: Page, quiet = false }: { page: ComponentType; quiet?: boolean }) {
  const fallback = quiet ? null : (
    <div className="router-loading">
      <Spinner size="lg" />
    </div>
  );
  return (
    <Suspense fallback={fallback}>
      <Page />
    </Suspense>
  );
}
