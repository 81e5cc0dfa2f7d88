// The user's statistics as last read from the service, kept in local storage so that a start without
// the service (offline, or the service failing) shows the last known counts instead of none. Sign-out
// removes them with the other account keys.
import { fromJson, toJson, type JsonValue } from "@bufbuild/protobuf";
import { readStoredJson, writeStored } from "../../kit/storage";
import { UserStatsSchema, type UserStats } from "../service/api";

const keyOf = (user: string) => `quilvane.last-user-stats.${user}`;

export function rememberUserStats(user: string, stats: UserStats): void {
  writeStored(keyOf(user), JSON.stringify(toJson(UserStatsSchema, stats)));
}

/** The statistics last read for the user, or none. */
export function lastUserStats(user: string): UserStats | undefined {
  const kept = readStoredJson(keyOf(user));
  if (kept === undefined) return undefined;
  try {
    return fromJson(UserStatsSchema, kept as JsonValue, { ignoreUnknownFields: true });
  } catch {
    return undefined;
  }
}
