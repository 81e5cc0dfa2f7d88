// Rows of table `attachment`: their records, the replacement of a memo's synced rows by the service's
// list, and the reads by memo and by user.
import type { Attachment } from "../content";
import { dbExecute, dbSelect, placeholders, type Row } from "./db";
import { localEnv } from "./environment";

export type AttachmentSyncStatus = "synced" | "pending_create" | "pending_delete";

export interface AttachmentRow extends Row {
  name: string;
  memo_name: string;
  filename: string;
  type: string;
  size: number;
  local_path: string | null;
  remote_name: string | null;
  sync_status: string;
  thumb_path: string | null;
  preview_path: string | null;
  voice_transcript: string;
  pending_transcript: number;
  prev_local_name: string | null;
  voice_marks: string;
  voice_marks_pending: number;
  creator: string;
  voice_timeline: string;
  voice_duration_seconds: number;
}

const RECORD_COLUMNS =
  "name, memo_name, filename, type, size, voice_transcript, pending_transcript, voice_marks, voice_timeline, voice_duration_seconds";

/** The finite numbers of a marks text; an unreadable text gives none. */
export function readVoiceMarks(text: string | null | undefined): number[] {
  try {
    const v: unknown = JSON.parse(text ?? "");
    return Array.isArray(v) ? v.filter((n): n is number => typeof n === "number" && Number.isFinite(n)) : [];
  } catch {
    return [];
  }
}

/** The service's attachment record of a row (no content bytes), named `name`. */
export function attachmentRowToRecord(row: Partial<AttachmentRow>, name = row.name ?? ""): Attachment {
  const record: Attachment = {
    name,
    content: "",
    memo: row.memo_name ?? "",
    filename: row.filename ?? "",
    type: row.type ?? "",
    size: String(row.size ?? 0),
    voiceTranscript: row.voice_transcript ?? "",
    voiceTranscriptPending: row.pending_transcript === 1,
    voiceMarks: readVoiceMarks(row.voice_marks),
    voiceTimeline: row.voice_timeline ?? "",
  };
  if ((row.voice_duration_seconds ?? 0) > 0) record.voiceDurationSeconds = row.voice_duration_seconds;
  return record;
}

type Carried = Pick<AttachmentRow, "name" | "voice_marks" | "voice_timeline" | "voice_duration_seconds">;

/**
 * Replaces the memo's "synced" rows by the record's attachments. Marks, timeline and duration recorded
 * here (on the memo's synced rows or on staging rows) survive when the record lacks them; marks kept so
 * are set pending, so that they are sent. Cached file paths of existing rows survive.
 */
export async function replaceSyncedAttachments(memoName: string, attachments: readonly Attachment[]): Promise<void> {
  const carried = await dbSelect<Carried>(
    "SELECT name, voice_marks, voice_timeline, voice_duration_seconds FROM attachment WHERE (memo_name = ? AND sync_status = 'synced') OR memo_name = ''",
    [memoName],
  );
  const marks = new Map(carried.filter((r) => r.voice_marks !== "").map((r) => [r.name, r.voice_marks]));
  const timelines = new Map(carried.filter((r) => r.voice_timeline !== "").map((r) => [r.name, r.voice_timeline]));
  const durations = new Map(carried.filter((r) => r.voice_duration_seconds > 0).map((r) => [r.name, r.voice_duration_seconds]));

  // Rows the record still lists stay for the update below, so their cached file paths survive.
  const listed = attachments.map((a) => a.name ?? "");
  const notListed = listed.length > 0 ? ` AND name NOT IN (${placeholders(listed.length)})` : "";
  await dbExecute(`DELETE FROM attachment WHERE memo_name = ? AND sync_status = 'synced'${notListed}`, [memoName, ...listed]);
  for (const a of attachments) {
    const name = a.name ?? "";
    const own = a.voiceMarks ?? [];
    const [voiceMarks, pending] = own.length > 0 ? [JSON.stringify(own), 0] : marks.has(name) ? [marks.get(name) ?? "", 1] : ["", 0];
    await dbExecute(
      "INSERT INTO attachment (name, remote_name, memo_name, filename, type, size, local_path, sync_status, voice_transcript, pending_transcript, voice_marks, voice_marks_pending, voice_timeline, voice_duration_seconds) " +
        "VALUES (?, ?, ?, ?, ?, ?, NULL, 'synced', ?, ?, ?, ?, ?, ?) ON CONFLICT(name) DO UPDATE SET " +
        "remote_name = excluded.remote_name, memo_name = excluded.memo_name, filename = excluded.filename, type = excluded.type, " +
        "size = excluded.size, sync_status = 'synced', voice_transcript = excluded.voice_transcript, " +
        "pending_transcript = excluded.pending_transcript, voice_marks = excluded.voice_marks, " +
        "voice_marks_pending = excluded.voice_marks_pending, voice_timeline = excluded.voice_timeline, " +
        "voice_duration_seconds = excluded.voice_duration_seconds",
      [
        name,
        name,
        memoName,
        a.filename ?? "",
        a.type ?? "",
        Number(a.size ?? 0) || 0,
        a.voiceTranscript ?? "",
        a.voiceTranscriptPending ? 1 : 0,
        voiceMarks,
        pending,
        a.voiceTimeline || timelines.get(name) || "",
        durations.get(name) ?? 0,
      ],
    );
  }
}

/** The records of the rarid's rows that are not "pending_delete", by memo name. */
export async function attachmentsByMemo(memoNames: readonly string[]): Promise<Map<string, Attachment[]>> {
  const out = new Map<string, Attachment[]>();
  if (memoNames.length === 0) return out;
  const rows = await dbSelect<AttachmentRow>(
    `SELECT ${RECORD_COLUMNS} FROM attachment WHERE sync_status NOT IN ('pending_delete') AND memo_name IN (${placeholders(memoNames.length)})`,
    [...memoNames],
  );
  for (const row of rows) {
    const list = out.get(row.memo_name) ?? [];
    list.push(attachmentRowToRecord(row));
    out.set(row.memo_name, list);
  }
  return out;
}

/** The media types of every memo's attachments. */
export async function attachmentTypesByMemo(): Promise<Map<string, string[]>> {
  const rows = await dbSelect<{ memo_name: string; type: string }>(
    "SELECT memo_name, type FROM attachment WHERE sync_status NOT IN ('pending_delete') AND memo_name != ''",
  );
  const out = new Map<string, string[]>();
  for (const r of rows) out.set(r.memo_name, [...(out.get(r.memo_name) ?? []), r.type]);
  return out;
}

const USER_ROWS = "SELECT a.* FROM attachment a JOIN memo m ON m.name = a.memo_name WHERE m.creator = ? AND ";

async function userRows(condition: string): Promise<AttachmentRow[]> {
  const user = localEnv().currentUser();
  if (!user) return [];
  return dbSelect<AttachmentRow>(`${USER_ROWS}${condition} ORDER BY a.name ASC`, [user]);
}

export function pendingAttachmentDeletions(): Promise<AttachmentRow[]> {
  return userRows("a.sync_status = 'pending_delete'");
}

export function pendingAttachmentUploads(): Promise<AttachmentRow[]> {
  return userRows("a.sync_status = 'pending_create'");
}

/** The row known by this name as its own, its service name or its former local name. */
export async function findAttachment(name: string): Promise<AttachmentRow | undefined> {
  const rows = await dbSelect<AttachmentRow>("SELECT * FROM attachment WHERE remote_name = ? OR name = ? OR prev_local_name = ? LIMIT 1", [
    name,
    name,
    name,
  ]);
  return rows[0];
}

export function attachmentRowsOfMemo(memoName: string): Promise<AttachmentRow[]> {
  return dbSelect<AttachmentRow>("SELECT * FROM attachment WHERE memo_name = ?", [memoName]);
}

export function syncedUploadedRowsOfMemo(memoName: string): Promise<AttachmentRow[]> {
  return dbSelect<AttachmentRow>("SELECT * FROM attachment WHERE memo_name = ? AND sync_status = 'synced' AND remote_name IS NOT NULL", [
    memoName,
  ]);
}

/** Each name mapped to the service's name of its row (found by name or former local name); unknown names map to themselves. */
export async function serverNamesForLocalNames(names: readonly string[]): Promise<Map<string, string>> {
  const out = new Map(names.map((n) => [n, n]));
  if (names.length === 0) return out;
  const list = placeholders(names.length);
  const rows = await dbSelect<Pick<AttachmentRow, "name" | "remote_name" | "prev_local_name">>(
    `SELECT name, remote_name, prev_local_name FROM attachment WHERE name IN (${list}) OR prev_local_name IN (${list})`,
    [...names, ...names],
  );
  for (const r of rows) {
    const target = r.remote_name ?? r.name;
    if (out.has(r.name)) out.set(r.name, target);
    if (r.prev_local_name !== null && out.has(r.prev_local_name)) out.set(r.prev_local_name, target);
  }
  return out;
}
