// What survives of a memo's HTML: GitHub's rules (no script, no style, no event-handler attribute, only
// safe link protocols), plus the elements of the memo syntax and the classes the math and code steps read.
import { defaultSchema, type Options } from "rehype-sanitize";

const base = defaultSchema.attributes ?? {};

export const memoSanitizeSchema: Options = {
  ...defaultSchema,
  tagNames: [...(defaultSchema.tagNames ?? []), "memo-link", "memo-embed", "memo-tag", "memo-media", "u", "mark"],
  attributes: {
    ...base,
    code: [["className", /^language-./, "math-inline", "math-display"]],
    div: [...(base.div ?? []), ["className", "memo-media-row"]],
    "memo-link": ["dataUid", "dataAnchor", "dataAlias"],
    "memo-embed": ["dataUid", "dataAnchor", "dataAlias"],
    "memo-tag": ["dataTag"],
    "memo-media": ["dataKind", "dataName", "dataWidth", "dataPoster", "dataDuration", "dataHref"],
  },
};
