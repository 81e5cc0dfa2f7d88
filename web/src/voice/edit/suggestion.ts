// A recording's voice command suggestion on a memo card: what "Run it" would do. The operation is tried
// on the memo without the recording's transcript at its end (the transcript is the command itself).
import type { Attachment } from "../../notes";
import { applyVoiceEditOp, listTodoItems, type VoiceEditOp } from "./ops";

export type SuggestedAction = { kind: "blocked" } | { kind: "pin"; value: boolean } | { kind: "content"; content: string; item?: string };

function parseOp(opJson: string | undefined): VoiceEditOp | undefined {
  try {
    const op: unknown = JSON.parse(opJson ?? "");
    if (op && typeof op === "object" && !Array.isArray(op) && typeof (op as { op?: unknown }).op === "string") return op as VoiceEditOp;
  } catch {
    // not JSON: blocked
  }
  return undefined;
}

/** `content` without `transcript` when it ends the text on lines of its own (then right-trimmed), else as it is. */
export function withoutTranscript(content: string, transcript: string | undefined): string {
  const said = transcript?.trim() ?? "";
  const trimmed = content.trimEnd();
  if (!said || !trimmed.endsWith(said)) return content;
  const start = trimmed.length - said.length;
  return start === 0 || trimmed[start - 1] === "\n" ? trimmed.slice(0, start).trimEnd() : content;
}

/** The to-do item an operation names by its number, for the row's text. */
function namedItem(content: string, op: VoiceEditOp): string | undefined {
  const at = op.op === "insert_item" ? op.afterIndex : op.op === "toggle_todo" || op.op === "delete_item" ? op.index : undefined;
  return typeof at === "number" ? listTodoItems(content)[at - 1]?.text : undefined;
}

export function suggestedAction(content: string, attachment: Attachment): SuggestedAction {
  const op = parseOp(attachment.voiceCommandSuggestion?.opJson);
  if (!op || op.op === "rewrite") return { kind: "blocked" };
  if (op.op === "toggle_pin") return { kind: "pin", value: op.value === true };
  const base = withoutTranscript(content, attachment.voiceTranscript);
  const result = applyVoiceEditOp(base, op);
  if (!result.ok) return { kind: "blocked" };
  const item = namedItem(base, op);
  return { kind: "content", content: result.content, ...(item !== undefined ? { item } : {}) };
}
