// The sync's slot for the attachment pipeline: the phase that opens every online cycle, the content the
// service is sent, and the linking of a memo's attachments after its create or update. Until the
// attachments area fills it, there is nothing to upload and contents go as they are.
export interface AttachmentCounts {
  uploaded: number;
  uploadFailed: number;
  deleted: number;
  deleteFailed: number;
  markersRewrote: number;
  relinked: number;
}

export interface AttachmentSync {
  runAttachmentPhase(): Promise<AttachmentCounts>;
  relinkContentForServer(content: string): Promise<string>;
  linkMemoAttachments(memoName: string, options: { force?: boolean }): Promise<void>;
  isNotFoundError(error: unknown): boolean;
}

export const NO_ATTACHMENT_WORK: AttachmentCounts = {
  uploaded: 0,
  uploadFailed: 0,
  deleted: 0,
  deleteFailed: 0,
  markersRewrote: 0,
  relinked: 0,
};

const nothing: AttachmentSync = {
  runAttachmentPhase: async () => NO_ATTACHMENT_WORK,
  relinkContentForServer: async (content) => content,
  linkMemoAttachments: async () => {},
  isNotFoundError: () => false,
};

let current = nothing;

export function registerAttachmentSync(sync: AttachmentSync): void {
  current = sync;
}

/** The registered pipeline, looked up at each call, so that a later registration reaches engines made before it. */
export const attachmentSync: AttachmentSync = {
  runAttachmentPhase: () => current.runAttachmentPhase(),
  relinkContentForServer: (content) => current.relinkContentForServer(content),
  linkMemoAttachments: (memoName, options) => current.linkMemoAttachments(memoName, options),
  isNotFoundError: (error) => current.isNotFoundError(error),
};
