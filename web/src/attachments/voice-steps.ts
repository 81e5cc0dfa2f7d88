// What follows the upload of a recording: its transcript, the service's deferred transcription, and
// its marks and timeline, which are remembered locally first so that the sync sends them again.
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { AttachmentSchema } from "../frame/service/api";
import { getLocalUserName, isLocalFirst, stageVoiceMarks, stageVoiceTimeline } from "../notes";
import { pipeline } from "./pipeline-deps";

/** Waits before the second, third and fourth request of a deferred transcription. */
export const DEFER_RETRY_DELAYS_MS = [1000, 3000, 9000];

function updateAttachment(name: string, field: "voiceTranscript" | "voiceMarks" | "voiceTimeline", value: string | number[]) {
  const path = { voiceTranscript: "voice_transcript", voiceMarks: "voice_marks", voiceTimeline: "voice_timeline" }[field];
  return pipeline().attachments.updateAttachment({
    attachment: create(AttachmentSchema, { name, [field]: value }),
    updateMask: create(FieldMaskSchema, { paths: [path] }),
  });
}

export async function attachVoiceTranscript(name: string, transcript: string): Promise<void> {
  if (transcript.trim() === "") return;
  await updateAttachment(name, "voiceTranscript", transcript).catch((error) => console.warn("[Voice] failed to attach transcript:", error));
}

interface StageTexts {
  noUser: string;
  stageFailed: string;
  attachFailed: string;
}

async function stageThenAttach(name: string, stage: boolean, keep: () => Promise<void>, send: () => Promise<unknown>, texts: StageTexts) {
  if (stage && isLocalFirst()) {
    if (!getLocalUserName()) console.warn(texts.noUser, name);
    else await keep().catch((error) => console.warn(texts.stageFailed, error));
  }
  await send().catch((error) => console.warn(texts.attachFailed, error));
}

/** Sends the marks; with `stage` inside the shell they are kept pending first, and the sync sends them once more. */
export async function attachVoiceMarks(name: string, marks: readonly number[], stage: boolean): Promise<void> {
  if (marks.length === 0) return;
  await stageThenAttach(
    name,
    stage,
    () => stageVoiceMarks(name, marks),
    () => updateAttachment(name, "voiceMarks", [...marks]),
    {
      noUser: "[attachment] 无账号归属，打点待补传未落库",
      stageFailed: "[Voice] failed to stage marks locally:",
      attachFailed: "[Voice] failed to attach marks:",
    },
  );
}

export async function attachVoiceTimeline(name: string, timeline: string, stage: boolean): Promise<void> {
  if (timeline === "") return;
  await stageThenAttach(
    name,
    stage,
    () => stageVoiceTimeline(name, timeline),
    () => updateAttachment(name, "voiceTimeline", timeline),
    {
      noUser: "[attachment] 无账号归属，句锚待补传未落库",
      stageFailed: "[Voice] failed to stage timeline locally:",
      attachFailed: "[Voice] failed to attach timeline:",
    },
  );
}

export async function requestDeferredTranscription(name: string): Promise<void> {
  const deps = pipeline();
  const response = await deps.fetch(`${deps.baseUrl}/api/v1/ai/transcribe/defer`, {
    method: "POST",
    headers: { "Content-Type": "application/json", ...deps.authHeaders() },
    body: JSON.stringify({ attachment: name }),
  });
  if (!response.ok) throw new Error(`defer transcription failed: ${response.status}`);
}

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

async function retryDeferredTranscription(name: string): Promise<void> {
  for (const delay of DEFER_RETRY_DELAYS_MS) {
    await wait(delay);
    try {
      await requestDeferredTranscription(name);
      return;
    } catch (error) {
      console.warn("[Voice] defer transcription retry failed:", error);
    }
  }
}

/** Asks the service to transcribe later; after a failure it tries three more times in the background. */
export async function deferTranscription(name: string): Promise<void> {
  try {
    await requestDeferredTranscription(name);
  } catch (error) {
    console.warn("[Voice] failed to defer transcription, retrying in background:", error);
    void retryDeferredTranscription(name);
  }
}
