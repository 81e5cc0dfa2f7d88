// A finished voice capture becomes a memo. Online its recordings are uploaded first and the memo is
// created on the service with them, under an id made once per capture, so that a retry finds the memo
// of an earlier try instead of making a second one. Offline, or when the upload fails, the memo is
// made locally and the recordings become local attachment rows that the sync uploads later.
import { Code, ConnectError } from "@connectrpc/connect";
import type { Attachment, Memo } from "../../notes";
import type { UploadItem } from "../../attachments";

/** One recording as handed to the attachment upload. */
export type VoiceUploadItem = UploadItem & { previewUrl: string };

export interface DictationMemo {
  text: string;
  files: readonly VoiceUploadItem[];
  visibility: Memo["visibility"];
  /** Made once per capture; names the memo on the service. */
  memoId: string;
}

export interface DictationDeps {
  /** The local database is in use (inside the shell). */
  isLocalFirst(): boolean;
  /** The local database is in use and the web view is offline. */
  isOfflineLocalFirst(): boolean;
  uploadFiles(items: readonly VoiceUploadItem[]): Promise<Attachment[]>;
  createMemo(memo: Memo, memoId?: string): Promise<Memo>;
  getMemo(name: string): Promise<Memo>;
  attachLocalFiles(memoName: string, items: readonly VoiceUploadItem[]): Promise<Attachment[]>;
  /** Puts the memo into the query cache under its detail key. */
  cacheMemo(memo: Memo): void;
}

const isAlreadyMade = (error: unknown) => error instanceof ConnectError && error.code === Code.AlreadyExists;

async function createOnce(deps: DictationDeps, memo: Memo, memoId: string): Promise<Memo> {
  try {
    return await deps.createMemo(memo, memoId);
  } catch (error) {
    if (!isAlreadyMade(error)) throw error;
    return deps.getMemo(`rarid/${memoId}`);
  }
}

/** The created memo with each recording's marks and timeline on its attachment. */
function withVoiceFields(memo: Memo, files: readonly VoiceUploadItem[]): Memo {
  const attachments = (memo.attachments ?? []).map((attachment, n) => {
    const item = files[n];
    return {
      ...attachment,
      ...(item?.voiceTimeline ? { voiceTimeline: item.voiceTimeline } : {}),
      ...(item?.voiceMarks?.length ? { voiceMarks: [...item.voiceMarks] } : {}),
    };
  });
  return { ...memo, attachments };
}

async function saveOnline(input: DictationMemo, deps: DictationDeps): Promise<string | undefined> {
  let uploaded: Attachment[];
  try {
    uploaded = await deps.uploadFiles(input.files);
  } catch (error) {
    // Without the local database there is no local road to fall back on.
    if (!deps.isLocalFirst()) throw error;
    console.warn("[dictation] online save failed, falling back to local:", error);
    return undefined;
  }
  const attachments = uploaded.map((a) => ({ name: a.name }) as Attachment);
  // From here on a failure reaches the caller: the create may have reached the service, and a retry
  // with the same id finds that memo.
  const created = withVoiceFields(
    await createOnce(deps, { content: input.text, visibility: input.visibility, attachments }, input.memoId),
    input.files,
  );
  deps.cacheMemo(created);
  return created.name ?? "";
}

/** The name of the memo made from the capture; a failure of the local road reaches the caller. */
export async function saveDictationMemo(input: DictationMemo, deps: DictationDeps): Promise<string> {
  if (!deps.isOfflineLocalFirst()) {
    const name = await saveOnline(input, deps);
    if (name !== undefined) return name;
  }
  const memo = await deps.createMemo({ content: input.text, visibility: input.visibility });
  const name = memo.name ?? "";
  if (input.files.length > 0) await deps.attachLocalFiles(name, input.files);
  if (deps.isOfflineLocalFirst()) deps.cacheMemo(await deps.getMemo(name));
  return name;
}
