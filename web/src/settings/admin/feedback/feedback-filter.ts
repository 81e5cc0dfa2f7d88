// The filter text of the feedback list: "status==NAME" and "type==NAME", joined by a comma.
import { Feedback_Status as Status, Feedback_Type as Kind } from "../../../notes/api";

export const STATUSES = [Status.OPEN, Status.REPLIED, Status.CLOSED] as const;
export const KINDS = [Kind.SUGGESTION, Kind.BUG, Kind.OTHER] as const;

/** `undefined` stands for "all". */
export function feedbackFilter(status?: Status, kind?: Kind): string {
  return [status !== undefined && `status==${Status[status]}`, kind !== undefined && `type==${Kind[kind]}`].filter(Boolean).join(",");
}
