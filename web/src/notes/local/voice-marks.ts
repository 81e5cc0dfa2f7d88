// Recording marks and timelines kept on attachment rows until the service has them, also for
// recordings that no memo holds yet (staging rows).
import type { AttachmentRow } from "./attachment-rows";
import { dbExecute, dbSelect } from "./db";
import { isLocalFirst, localEnv } from "./environment";

/** Stores the marks and sets them pending; answers whether a row changed. */
export async function saveVoiceMarks(name: string, marks: readonly number[]): Promise<boolean> {
  const r = await dbExecute("UPDATE attachment SET voice_marks = ?, voice_marks_pending = 1 WHERE name = ? OR remote_name = ?", [
    JSON.stringify(marks),
    name,
    name,
  ]);
  return r.rowsAffected > 0;
}

export async function markVoiceMarksSent(name: string): Promise<void> {
  await dbExecute("UPDATE attachment SET voice_marks_pending = 0 WHERE name = ?", [name]);
}

/** Synced rows of the signed-in user whose marks still have to reach the service. */
export async function voiceMarksToSend(): Promise<AttachmentRow[]> {
  const user = localEnv().currentUser();
  if (!user) return [];
  return dbSelect<AttachmentRow>(
    "SELECT a.* FROM attachment a LEFT JOIN memo m ON m.name = a.memo_name WHERE a.sync_status = 'synced' AND a.voice_marks_pending = 1 " +
      "AND ((a.memo_name = '' AND a.creator = ?) OR m.creator = ?) ORDER BY a.name ASC",
    [user, user],
  );
}

const STAGE_INSERT =
  "INSERT INTO attachment (name, memo_name, filename, type, size, local_path, remote_name, sync_status, voice_marks, voice_marks_pending, voice_timeline, creator) " +
  "VALUES (?, '', '', '', 0, NULL, ?, 'synced', ?, ?, ?, ?) ON CONFLICT(name) DO UPDATE SET remote_name = excluded.remote_name, ";

/** Keeps marks for an attachment no memo holds yet (skipped outside the shell or without a signed-in user). */
export async function stageVoiceMarks(name: string, marks: readonly number[]): Promise<void> {
  const user = localEnv().currentUser();
  if (!isLocalFirst() || !user) return;
  await dbExecute(`${STAGE_INSERT}voice_marks = excluded.voice_marks, voice_marks_pending = 1`, [
    name,
    name,
    JSON.stringify(marks),
    1,
    "",
    user,
  ]);
}

/** Keeps a timeline for an attachment no memo holds yet (skipped outside the shell or without a signed-in user). */
export async function stageVoiceTimeline(name: string, timeline: string): Promise<void> {
  const user = localEnv().currentUser();
  if (!isLocalFirst() || !user) return;
  await dbExecute(`${STAGE_INSERT}voice_timeline = excluded.voice_timeline`, [name, name, "", 0, timeline, user]);
}
