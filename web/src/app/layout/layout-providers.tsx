// Providers other areas wrap around every signed-in page of the main window (the voice capture's
// session, for one), registered with the areas, which the layout waits for before it first renders.
import type { ComponentType, ReactNode } from "react";

export type LayoutProvider = ComponentType<{ children: ReactNode }>;

const providers: LayoutProvider[] = [];

export function registerLayoutProvider(provider: LayoutProvider): void {
  if (!providers.includes(provider)) providers.push(provider);
}

/** The content inside every registered provider, the first registered outermost. */
export function wrapInLayoutProviders(content: ReactNode): ReactNode {
  return providers.reduceRight<ReactNode>((inner, Provider) => <Provider>{inner}</Provider>, content);
}
