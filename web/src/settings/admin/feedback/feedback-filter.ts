// The feedback list's choices and its filter text: "status==NAME" and "type==NAME", joined by a comma.
import { Feedback_Status as Status, Feedback_Type as Kind } from "../../../frame/service/api";

export const STATUSES = [Status.OPEN, Status.IN_PROGRESS, Status.RESOLVED, Status.CLOSED] as const;
export const KINDS = [Kind.SUGGESTION, Kind.BUG, Kind.ACCOUNT, Kind.OTHER] as const;

/** `undefined` stands for "all". */
export function feedbackFilter(status?: Status, kind?: Kind): string {
  return [status !== undefined && `status==${Status[status]}`, kind !== undefined && `type==${Kind[kind]}`].filter(Boolean).join(",");
}

const keyPart = (name: string | undefined) => (name ?? "").toLowerCase().replaceAll("_", "-");
export const statusKey = (s: Status) => `setting.feedback-section.status-${keyPart(Status[s])}`;
export const kindKey = (k: Kind) => `setting.feedback-section.type-${keyPart(Kind[k])}`;
