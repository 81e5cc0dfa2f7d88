// The stand-in of a page whose area has not been built yet: its title and nothing else.
import { lazy } from "react";
import { PageFrame, useT } from "../../kit";

export function Placeholder({ titleKey, fallback }: { titleKey: string; fallback: string }) {
  const t = useT();
  return (
    <PageFrame title={t(titleKey, { defaultValue: fallback })}>
      <div data-testid="placeholder-page" />
    </PageFrame>
  );
}

/** A page module that answers the placeholder at once, so routes treat every page the same. */
export const placeholderPage = (titleKey: string, fallback: string) =>
  lazy(async () => ({ default: () => <Placeholder titleKey={titleKey} fallback={fallback} /> }));
