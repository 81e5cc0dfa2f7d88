// Attachments added, renamed, moved and removed on this device, and their local files.
import { attachmentNamePrefix, newDeviceId, type Attachment } from "../content";
import { attachmentRowToRecord, attachmentRowsOfMemo, type AttachmentRow } from "./attachment-rows";
import { dbExecute, dbSelect, placeholders } from "./db";
import { localEnv } from "./environment";
import { ATTACHMENT_FOLDER, attachmentLocalPath, isSafeLocalPath } from "./local-paths";

export interface LocalFile {
  filename: string;
  type: string;
  size: number;
  /** The file's bytes as base64 text. */
  data: string;
  voiceTranscript?: string;
  pendingTranscript?: boolean;
  voiceMarks?: number[];
  voiceTimeline?: string;
  voiceDurationSeconds?: number;
}

/** Writes each file below the data folder, then adds its "pending_create" row; answers the records. */
export async function addLocalAttachments(memoName: string, files: readonly LocalFile[]): Promise<Attachment[]> {
  const out: Attachment[] = [];
  if (files.length > 0) await localEnv().files.mkdir(ATTACHMENT_FOLDER);
  for (const file of files) {
    const id = newDeviceId();
    const name = attachmentNamePrefix + id;
    const localPath = attachmentLocalPath(id, file.filename);
    await localEnv().files.write(localPath, file.data);
    const marks = file.voiceMarks ?? [];
    const row = {
      name,
      memo_name: memoName,
      filename: file.filename,
      type: file.type,
      size: file.size,
      voice_transcript: file.voiceTranscript ?? "",
      pending_transcript: file.pendingTranscript ? 1 : 0,
      voice_marks: marks.length > 0 ? JSON.stringify(marks) : "",
      voice_timeline: file.voiceTimeline ?? "",
      voice_duration_seconds: file.voiceDurationSeconds ?? 0,
    };
    await dbExecute(
      "INSERT INTO attachment (name, memo_name, filename, type, size, local_path, remote_name, sync_status, voice_transcript, pending_transcript, voice_marks, voice_marks_pending, voice_timeline, voice_duration_seconds) " +
        "VALUES (?, ?, ?, ?, ?, ?, NULL, 'pending_create', ?, ?, ?, ?, ?, ?)",
      [
        name,
        memoName,
        row.filename,
        row.type,
        row.size,
        localPath,
        row.voice_transcript,
        row.pending_transcript,
        row.voice_marks,
        marks.length > 0 ? 1 : 0,
        row.voice_timeline,
        row.voice_duration_seconds,
      ],
    );
    out.push(attachmentRowToRecord(row));
  }
  return out;
}

/** After the upload: the row takes the service's name, keeps its local one as the former name, and is "synced". */
export async function markAttachmentUploaded(localName: string, serviceName: string): Promise<void> {
  await dbExecute("UPDATE attachment SET name = ?, remote_name = ?, prev_local_name = ?, sync_status = 'synced' WHERE name = ?", [
    serviceName,
    serviceName,
    localName,
    localName,
  ]);
}

export async function assignAttachmentsToMemo(memoName: string, names: readonly string[]): Promise<void> {
  if (names.length === 0) return;
  await dbExecute(`UPDATE attachment SET memo_name = ? WHERE sync_status != 'pending_delete' AND name IN (${placeholders(names.length)})`, [
    memoName,
    ...names,
  ]);
}

export async function markAttachmentForDeletion(name: string): Promise<void> {
  await dbExecute("UPDATE attachment SET sync_status = 'pending_delete' WHERE name = ?", [name]);
}

export async function keepAttachment(name: string): Promise<void> {
  await dbExecute("UPDATE attachment SET sync_status = 'synced' WHERE name = ?", [name]);
}

/** Removes each of the row's files that lies below the data folder; failures are ignored. */
export async function removeLocalFiles(paths: readonly (string | null)[]): Promise<void> {
  for (const path of paths) {
    if (path === null || !isSafeLocalPath(path)) continue;
    await localEnv()
      .files.remove(path)
      .catch(() => undefined);
  }
}

/** Removes the row and its files (the row goes even when a file cannot be removed). */
export async function removeAttachment(row: Pick<AttachmentRow, "name" | "local_path" | "thumb_path" | "preview_path">): Promise<void> {
  await removeLocalFiles([row.local_path, row.thumb_path, row.preview_path]);
  await dbExecute("DELETE FROM attachment WHERE name = ?", [row.name]);
}

/**
 * Keeps only the named attachments on the memo (a row is named by its name, service name or former local
 * name): an unnamed row never uploaded goes with its files, an unnamed uploaded one waits for deletion on
 * the service, and a row waiting for deletion that is named again is kept.
 */
export async function keepOnlyAttachments(memoName: string, keep: readonly string[]): Promise<void> {
  const wanted = new Set(keep);
  for (const row of await attachmentRowsOfMemo(memoName)) {
    const isWanted = [row.name, row.remote_name, row.prev_local_name].some((n) => n !== null && wanted.has(n));
    if (row.sync_status === "pending_delete") {
      if (isWanted) await keepAttachment(row.name);
    } else if (!isWanted) {
      if (row.sync_status === "pending_create") await removeAttachment(row);
      else if (row.sync_status === "synced") await markAttachmentForDeletion(row.name);
    }
  }
}

const MAX_NAME_TRIES = 50;

function nameCandidates(filename: string): (n: number) => string {
  const dot = filename.lastIndexOf(".");
  const [base, ext] = dot > 0 ? [filename.slice(0, dot), filename.slice(dot)] : [filename, ""];
  return (n) => (n === 1 ? filename : `${base} (${n})${ext}`);
}

async function nameTaken(filename: string): Promise<boolean> {
  const rows = await dbSelect<{ n: number }>("SELECT COUNT(*) AS n FROM attachment WHERE filename = ? AND sync_status != 'deleted'", [
    filename,
  ]);
  return (rows[0]?.n ?? 0) > 0;
}

/** The first of "a.png", "a (2).png", "a (3).png" … that neither a row nor `taken` holds; the name itself after 50 tries or a failed lookup. */
export async function uniqueAttachmentFilename(filename: string, taken: ReadonlySet<string> = new Set()): Promise<string> {
  const candidate = nameCandidates(filename);
  try {
    for (let n = 1; n <= MAX_NAME_TRIES; n += 1) {
      const name = candidate(n);
      if (!taken.has(name) && !(await nameTaken(name))) return name;
    }
  } catch {
    console.warn("[attachment] 本地命名去重查询失败，保留原名");
  }
  return filename;
}

/** Unique names for files added together: unique against the rows and among themselves. */
export async function uniqueBatchFilenames(filenames: readonly string[]): Promise<string[]> {
  const taken = new Set<string>();
  const out: string[] = [];
  for (const f of filenames) {
    const name = await uniqueAttachmentFilename(f, taken);
    taken.add(name);
    out.push(name);
  }
  return out;
}

export type CachedPathColumn = "local_path" | "thumb_path" | "preview_path";

const SET_PATH: Record<CachedPathColumn, string> = {
  local_path: "UPDATE attachment SET local_path = ? WHERE name = ? OR remote_name = ?",
  thumb_path: "UPDATE attachment SET thumb_path = ? WHERE name = ? OR remote_name = ?",
  preview_path: "UPDATE attachment SET preview_path = ? WHERE name = ? OR remote_name = ?",
};

/**
 * Records where a cached copy lies (null clears it); answers whether a row changed. A path that could
 * leave the data folder is refused.
 */
export async function setAttachmentCachedPath(column: CachedPathColumn, name: string, path: string | null): Promise<boolean> {
  if (path !== null && !isSafeLocalPath(path)) throw new Error(`cached path: outside the data folder: ${path}`);
  const r = await dbExecute(SET_PATH[column], [path, name, name]);
  return r.rowsAffected > 0;
}

/** The rows among these names (own or service name) that have a cached thumbnail. */
export async function thumbnailRows(names: readonly string[]): Promise<Pick<AttachmentRow, "name" | "thumb_path" | "type">[]> {
  if (names.length === 0) return [];
  const list = placeholders(names.length);
  return dbSelect(
    `SELECT name, thumb_path, type FROM attachment WHERE thumb_path IS NOT NULL AND (name IN (${list}) OR remote_name IN (${list}))`,
    [...names, ...names],
  );
}
