// Printing the memo sheet of the print preview: wait until what the sheet shows has loaded, then hand
// the page to the print dialog (the shell's web engine inside the shell, the browser's elsewhere).
import { isInShell, printWebview } from "../../frame/native";
import { t, toast } from "../../kit";

/** The whole wait for fonts and pictures is cut off after this long; the sheet prints as it stands. */
export const PRINT_WAIT_MS = 2000;
/** Rounds of waiting for pictures that are still loading (a loaded one may bring others into view). */
const PICTURE_ROUNDS = 3;

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

const settled = (picture: HTMLImageElement) =>
  new Promise<void>((resolve) => {
    picture.addEventListener("load", () => resolve(), { once: true });
    picture.addEventListener("error", () => resolve(), { once: true });
  });

async function picturesLoaded(sheet: HTMLElement): Promise<void> {
  for (let round = 0; round < PICTURE_ROUNDS; round++) {
    await nextFrame();
    const pending = [...sheet.querySelectorAll("img")].filter((picture) => !picture.complete);
    if (pending.length === 0) return;
    // A lazy picture below the preview's fold would never start loading.
    for (const picture of pending) picture.loading = "eager";
    await Promise.all(pending.map(settled));
  }
}

/** Resolves once the page's fonts are ready and the sheet's pictures have loaded or failed, or after
 * `PRINT_WAIT_MS`, whichever comes first. */
export async function waitForSheet(sheet: HTMLElement): Promise<void> {
  let cutOff: ReturnType<typeof setTimeout> | undefined;
  const timeUp = new Promise<void>((resolve) => (cutOff = setTimeout(resolve, PRINT_WAIT_MS)));
  const ready = (async () => {
    await document.fonts?.ready;
    await picturesLoaded(sheet);
  })();
  try {
    await Promise.race([ready, timeUp]);
  } finally {
    clearTimeout(cutOff);
  }
}

/** Waits for the sheet, then prints unless `stillOpen` says the preview has gone meanwhile. A failure
 * is logged and shown as a toast. */
export async function printSheet(sheet: HTMLElement, stillOpen: () => boolean): Promise<void> {
  await waitForSheet(sheet);
  if (!stillOpen()) return;
  try {
    if (isInShell()) await printWebview();
    else window.print();
  } catch (error) {
    console.error("Print failed:", error);
    toast.error(t("memo.print-failed"));
  }
}
