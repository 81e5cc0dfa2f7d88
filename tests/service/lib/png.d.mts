// Types of png.mjs for the page tests that seed pictures.
/** A PNG of `width` x `height` pixels of one colour. */
export function solidPng(width: number, height: number, rgb: [number, number, number]): Buffer;
