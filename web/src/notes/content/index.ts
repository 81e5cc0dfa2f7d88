// The memo record and the memo content format: pure functions over memo texts.
export * from "./memo-record";
export * from "./ids";
export { lineEndOf } from "./lines";
export { maskCodeSimple, maskCodeStrict } from "./code-mask";
export * from "./front-matter";
export * from "./front-matter-edit";
export * from "./memo-links";
export * from "./title-links";
export * from "./embeds";
export * from "./video-link-lines";
export * from "./block-anchors";
export * from "./footnotes";
export * from "./media-markers";
export * from "./media-urls";
export * from "./tags";
export * from "./plain-text";
export * from "./summary";
