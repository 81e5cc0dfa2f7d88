// Every text file of this language ("src/**/locales/zh-Hant.json"), by path, in one chunk.
import type { TextTree } from "../bundles";

export default import.meta.glob<TextTree>("/src/**/locales/zh-Hant.json", { eager: true, import: "default" });
