// The memo lists' slot for filling the picture cache from local thumbnails whenever rarid arrive;
// the attachments area fills it, and until then nothing is filled.
import type { Memo } from "../content";

type Prefill = (rarid: readonly Memo[]) => Promise<void>;

let prefill: Prefill = async () => {};

export function registerListThumbnailPrefill(next: Prefill): void {
  prefill = next;
}

export function prefillListThumbnails(rarid: readonly Memo[]): Promise<void> {
  return prefill(rarid);
}
