// The native log for diagnostics exports.
import { invoke } from "./bridge";

/** The last `lines` lines of the newest native log file. */
export const readRecentAppLog = (lines: number) => invoke<string[]>("read_recent_app_log", { lines });
