// The text of a conflict copy: the local text of a memo whose service version won the row.
import { memoNamePrefix } from "../content";

export const CONFLICT_COPY_TAG = "#冲突副本";

/** The line that marks which installation wrote a text. */
export function deviceMarkerLine(deviceId: string): string {
  return `<!-- device:${deviceId} -->`;
}

/**
 * The local text, tagged once as a conflict copy, followed by a link to the service's memo and,
 * when this installation has a device id, its marker line.
 */
export function conflictCopyContent(localContent: string, serviceMemoName: string, deviceId: string): string {
  let copy = localContent;
  if (!copy.includes(CONFLICT_COPY_TAG)) copy += `\n\n${CONFLICT_COPY_TAG}`;
  const id = serviceMemoName.startsWith(memoNamePrefix) ? serviceMemoName.slice(memoNamePrefix.length) : serviceMemoName;
  copy += `\n\n[[${id}]]`;
  if (deviceId !== "") copy += `\n${deviceMarkerLine(deviceId)}`;
  return copy;
}
