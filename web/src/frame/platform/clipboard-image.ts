// Putting an image on the clipboard as a PNG, where the web view can.

/**
 * Writes the PNG to the clipboard. The picture may still be in the making: the clipboard item takes
 * the promise, so the write starts within the user's gesture. False when the web view has no image
 * clipboard, refuses the write, or the picture fails.
 */
export async function copyImageToClipboard(png: Promise<Blob>): Promise<boolean> {
  if (typeof ClipboardItem === "undefined" || !navigator.clipboard?.write) return false;
  if (typeof ClipboardItem.supports === "function" && !ClipboardItem.supports("image/png")) return false;
  try {
    await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
    return true;
  } catch {
    return false;
  }
}
