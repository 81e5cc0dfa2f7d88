// Raw HTML written in a content, parsed into the tree (the sanitiser runs after it).
import rehypeRaw from "rehype-raw";
import { unified } from "unified";

export const step = unified().use(rehypeRaw);
