// The composer's slot for the attachment pipeline: the online upload of its files, their staging in the
// mirror, the bookkeeping of a memo's rows after a local save, and the news that a memo's markers moved
// to service names. Until the attachments area fills it, files stay pending in the composer.
import type { Attachment } from "../content";
import type { PendingAttachment } from "./pending-attachments";

export interface MarkerRename {
  localName: string;
  remoteName: string;
}

export interface AttachmentRoad {
  /** Uploads in order and answers the service's records; `onProgress` hears each file's share sent (0 to 1). */
  uploadFiles(items: readonly PendingAttachment[], onProgress: (index: number, share: number) => void): Promise<Attachment[]>;
  /** Keeps the files as the memo's "pending_create" attachments; answers their records under local names. */
  stageFiles(memoName: string, items: readonly PendingAttachment[]): Promise<Attachment[]>;
  /** After a local save: the memo keeps exactly these attachments. */
  reconcile(memoName: string, keptNames: readonly string[]): Promise<void>;
  subscribeRelink(listener: (memoName: string, pairs: readonly MarkerRename[]) => void): () => void;
}

let road: AttachmentRoad | undefined;

export function registerAttachmentRoad(next: AttachmentRoad): void {
  road = next;
}

export const attachmentRoad = (): AttachmentRoad | undefined => road;
