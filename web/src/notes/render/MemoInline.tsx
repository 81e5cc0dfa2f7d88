// One line of memo text drawn inline, as memo cards draw its phrasing: emphasis, code, math, tags, memo
// links and safe web links, inside the surrounding text rather than a paragraph of its own.
import { toJsxRuntime } from "hast-util-to-jsx-runtime";
import { useMemo } from "react";
import { Fragment, jsx, jsxs } from "react/jsx-runtime";
import { memoComponents } from "./MemoContent";
import { useLoadedSteps } from "./lazy-steps";
import { memoInlineTree } from "./pipeline";

export function MemoInline({ text }: { text: string }) {
  const steps = useLoadedSteps();
  return useMemo(
    () => toJsxRuntime(memoInlineTree(text), { Fragment, jsx, jsxs, components: memoComponents, passNode: true }),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- drawn again when the math step has loaded
    [text, steps],
  );
}
