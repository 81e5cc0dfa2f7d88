// What a recogniser says that is not what the user said: beeps, the phrases recognisers make up on
// silence, and the test of whether a live transcript is too thin to keep without a batch run.

/** Without white space, punctuation and symbols, lower-cased. */
export function normalizeTranscript(text: string): string {
  return text.replace(/[\s\p{P}\p{S}]/gu, "").toLowerCase();
}

export function isBeepTranscript(text: string): boolean {
  return /^(?:beep)+$/.test(normalizeTranscript(text));
}

const HALLUCINATIONS: ReadonlySet<string> = new Set(
  [
    "thank you",
    "thanks for watching",
    "thank you for watching",
    "thanks for listening",
    "thank you for listening",
    "谢谢观看",
    "谢谢收看",
    "感谢观看",
    "感谢收看",
    "请不吝点赞 订阅 转发 打赏支持",
    "字幕由志愿者社区提供",
  ].map(normalizeTranscript),
);

export function isKnownHallucination(text: string): boolean {
  return HALLUCINATIONS.has(normalizeTranscript(text));
}

/** Characters that count as words: CJK ideographs and Latin letters. */
const wordCharacters = (text: string) => (text.match(/[\u4e00-\u9fa5A-Za-z]/g) ?? []).length;

export interface LiveOutcome {
  gotReady: boolean;
  gotPartial: boolean;
  gotDone: boolean;
  doneText: string;
  hadGap: boolean;
  /** Whole seconds recorded. */
  seconds: number;
}

/** Whether the live result needs the whole recording transcribed in a batch. */
export function needsBatchTranscription(live: LiveOutcome): boolean {
  if (live.hadGap || !live.gotReady || !live.gotPartial || !live.gotDone) return true;
  if (live.doneText.trim() === "") return true;
  return live.seconds >= 3 && wordCharacters(live.doneText) < 2;
}
