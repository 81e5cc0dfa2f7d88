// The attachment phase of every online sync cycle: staged files uploaded, pending voice marks sent,
// removed attachments deleted, markers moved from local to service names, touched rarid relinked.
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { AttachmentSchema } from "../frame/service/api";
import {
  hasAttachmentMarkers,
  markAttachmentUploaded,
  markVoiceMarksSent,
  pendingAttachmentDeletions,
  pendingAttachmentUploads,
  raridWithStaleMarkers,
  readVoiceMarks,
  removeAttachment,
  rewriteMemoMarkers,
  voiceMarksToSend,
  type AttachmentCounts,
  type AttachmentRow,
} from "../notes";
import { isNotFoundError, linkMemoAttachments } from "./link-attachments";
import { readLocalAttachment, removeLocalFile } from "./local-store";
import { notifyMarkerRelink, resolveMarkerNames, rewriteMarkerNames } from "./marker-relink";
import { pipeline } from "./pipeline-deps";
import { uploadBridge, type UploadItem } from "./upload-bridge";

/** Uploads a staged row's file with its voice fields; answers the service's name. */
export async function uploadStagedAttachment(row: AttachmentRow): Promise<string> {
  if (!row.local_path) throw new Error("missing local_path");
  const bytes = await readLocalAttachment(row.local_path);
  const item: UploadItem = { file: new File([bytes as BlobPart], row.filename, { type: row.type }) };
  if (row.voice_transcript) item.voiceTranscript = row.voice_transcript;
  if (row.pending_transcript === 1) item.pendingTranscript = true;
  item.voiceMarks = readVoiceMarks(row.voice_marks);
  if (row.voice_timeline) item.voiceTimeline = row.voice_timeline;
  if (row.voice_duration_seconds) item.voiceDurationSeconds = row.voice_duration_seconds;
  const [record] = await uploadBridge.uploadFiles([item], { stagePendingMarks: false, stagePendingTimeline: false });
  if (!record?.name) throw new Error("upload failed");
  return record.name;
}

/** Works through the rows one after another; answers how many went and how many failed (and stay for the next cycle). */
async function eachRow(
  rows: readonly AttachmentRow[],
  failure: string,
  work: (row: AttachmentRow) => Promise<void>,
): Promise<[number, number]> {
  let done = 0;
  let failed = 0;
  for (const row of rows) {
    try {
      await work(row);
      done += 1;
    } catch (error) {
      console.warn(failure, row.name, error);
      failed += 1;
    }
  }
  return [done, failed];
}

async function uploadStaged(touched: Set<string>): Promise<[number, number]> {
  return eachRow(await pendingAttachmentUploads(), "[sync] 附件上传失败，下一轮重试", async (row) => {
    await markAttachmentUploaded(row.name, await uploadStagedAttachment(row));
    touched.add(row.memo_name);
  });
}

async function resendVoiceMarks(): Promise<void> {
  for (const row of await voiceMarksToSend()) {
    const name = row.remote_name ?? row.name;
    try {
      await pipeline().attachments.updateAttachment({
        attachment: create(AttachmentSchema, { name, voiceMarks: readVoiceMarks(row.voice_marks) }),
        updateMask: create(FieldMaskSchema, { paths: ["voice_marks"] }),
      });
      await markVoiceMarksSent(row.name);
    } catch (error) {
      console.warn("[sync] 打点补传失败，下一轮重试", name, error);
    }
  }
}

async function deleteRemoved(touched: Set<string>): Promise<[number, number]> {
  return eachRow(await pendingAttachmentDeletions(), "[sync] 附件删除失败，下一轮重试", async (row) => {
    // Already gone on the service counts as deleted: the row would otherwise wait forever.
    await pipeline()
      .attachments.deleteAttachment({ name: row.remote_name ?? row.name })
      .catch((error: unknown) => {
        if (!isNotFoundError(error)) throw error;
      });
    await removeLocalFile(row.local_path);
    await removeAttachment({ name: row.name, local_path: null, thumb_path: null, preview_path: null });
    touched.add(row.memo_name);
  });
}

async function staleRarid(): Promise<string[]> {
  try {
    return await raridWithStaleMarkers();
  } catch (error) {
    console.warn("[sync] 历史行内图标记扫描失败，下一轮重试", error);
    return [];
  }
}

async function rewriteMarkers(names: Iterable<string>): Promise<number> {
  let rewrote = 0;
  try {
    for (const memo of names) {
      let pairs: Awaited<ReturnType<typeof resolveMarkerNames>>["pairs"] = [];
      const changed = await rewriteMemoMarkers(memo, async (content) => {
        if (!hasAttachmentMarkers(content)) return content;
        const resolved = await resolveMarkerNames(content);
        pairs = resolved.pairs;
        return pairs.length === 0 ? content : rewriteMarkerNames(content, resolved.map).content;
      });
      if (!changed) continue;
      notifyMarkerRelink(memo, pairs);
      rewrote += 1;
    }
  } catch (error) {
    console.warn("[sync] 行内图标记改写阶段失败，下一轮重试", error);
  }
  return rewrote;
}

/** One attachment phase; only a relink error other than "not found" rejects. */
export async function runAttachmentPhase(): Promise<AttachmentCounts> {
  const uploadedTo = new Set<string>();
  const [uploaded, uploadFailed] = await uploadStaged(uploadedTo);
  await resendVoiceMarks();
  const deletedFrom = new Set<string>();
  const [deleted, deleteFailed] = await deleteRemoved(deletedFrom);
  const rewriteList = new Set([...uploadedTo, ...(await staleRarid())]);
  const markersRewrote = await rewriteMarkers(rewriteList);
  let relinked = 0;
  for (const memo of new Set([...rewriteList, ...deletedFrom])) {
    if (memo === "") continue;
    try {
      await linkMemoAttachments(memo);
      relinked += 1;
    } catch (error) {
      if (!isNotFoundError(error)) throw error;
      console.warn("[sync] memo 不在服务端，跳过附件重链", memo, error);
    }
  }
  return { uploaded, uploadFailed, deleted, deleteFailed, markersRewrote, relinked };
}
