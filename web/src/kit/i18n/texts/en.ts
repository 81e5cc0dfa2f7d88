// Every text file of this language ("src/**/locales/en.json"), by path, in one chunk.
import type { TextTree } from "../bundles";

export default import.meta.glob<TextTree>("/src/**/locales/en.json", { eager: true, import: "default" });
