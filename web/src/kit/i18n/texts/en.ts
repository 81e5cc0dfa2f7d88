// Every text file of this language ("src/**/locales/en.json"), by its path under src/, in one chunk.
// The pattern is relative to this file, so builds with another root (the page-test fixtures) find them.
import type { TextTree } from "../bundles";

export default import.meta.glob<TextTree>("./**/locales/en.json", { eager: true, import: "default", base: "../../.." });
