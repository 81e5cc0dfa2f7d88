// Putting an image on the clipboard as a PNG, where the web view can.

/** Writes the PNG to the clipboard; rejects when the web view has no image clipboard or refuses. */
export async function copyImageToClipboard(png: Blob): Promise<void> {
  if (typeof ClipboardItem === "undefined" || !navigator.clipboard?.write) throw new Error("copy image: no image clipboard");
  await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
}
