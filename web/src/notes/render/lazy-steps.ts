// The dear steps of the pipeline (raw HTML, math, code colouring) load when a content first needs
// them, each in a chunk of its own: a memo list without math or code never pays for KaTeX or
// highlight.js. Until a needed step has loaded, a content is drawn without it and redrawn once it has.
import type { Root } from "hast";
import { useSyncExternalStore } from "react";

interface Step {
  runSync(tree: Root): unknown;
}

export interface LazyStep {
  /** The step once loaded; until then starts loading it and answers none. */
  get(): Step | undefined;
}

let loadedCount = 0;
const listeners = new Set<() => void>();

function lazyStep(load: () => Promise<{ step: Step }>): LazyStep {
  let step: Step | undefined;
  let loading: Promise<void> | undefined;
  return {
    get() {
      loading ??= load().then(
        (module) => {
          step = module.step;
          loadedCount += 1;
          listeners.forEach((listener) => listener());
        },
        (e: unknown) => {
          // Asked again on the next drawing that needs it.
          loading = undefined;
          console.warn("[render] a drawing step failed to load:", e);
        },
      );
      return step;
    },
  };
}

export const rawHtmlStep = lazyStep(() => import("./steps/raw-html"));
export const mathStep = lazyStep(() => import("./steps/math"));
export const codeStep = lazyStep(() => import("./steps/code"));

const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => listeners.delete(listener);
};

/** Changes whenever one more step has loaded: a drawing that depends on it draws again. */
export function useLoadedSteps(): number {
  return useSyncExternalStore(subscribe, () => loadedCount);
}
