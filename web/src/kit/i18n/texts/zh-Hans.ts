// Every text file of this language ("src/**/locales/zh-Hans.json"), by its path under src/, in one chunk.
// The pattern is relative to this file, so builds with another root (the page-test fixtures) find them.
import type { TextTree } from "../bundles";

export default import.meta.glob<TextTree>("./**/locales/zh-Hans.json", { eager: true, import: "default", base: "../../.." });
