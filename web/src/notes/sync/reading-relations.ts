// Mirrors the related-note suggestions that the reading service computes, since a stored cursor.
import { getSyncState, setSyncState, storeReadingRelation, syncStateKey } from "../local/memo-store";

export interface ReadingRelationsDeps {
  baseUrl: string;
  /** The service client's fetch. */
  fetch: typeof globalThis.fetch;
  /** Authorization headers of the session. */
  headers(): Record<string, string>;
  isLocalFirst(): boolean;
  isOnline(): boolean;
}

interface RelationJson {
  memo?: string;
  related?: string;
  kind?: string;
  crossBook?: boolean;
  reason?: string;
  source?: string;
  status?: string;
  lineHash?: string;
  updatedTs?: number;
}

/** Answers the number of relations received. */
export async function backfillReadingRelations(user: string, deps: ReadingRelationsDeps): Promise<number> {
  if (!deps.isLocalFirst() || !deps.isOnline() || !user) return 0;
  const key = syncStateKey("reading_relation_cursor", user);
  const stored = Number(await getSyncState(key));
  const since = Number.isFinite(stored) ? stored : 0;
  const path = `relations-sync?since=${since}`;
  const response = await deps.fetch(`${deps.baseUrl}/api/v1/reading-ai/${path}`, { headers: deps.headers() });
  if (!response.ok) throw new Error(`reading-ai ${path}: ${response.status}`);
  const answer = (await response.json()) as { relations?: RelationJson[]; maxTs?: number };
  const relations = answer.relations ?? [];
  for (const r of relations) {
    await storeReadingRelation({
      memo: r.memo ?? "",
      related: r.related ?? "",
      kind: r.kind ?? "",
      cross_book: r.crossBook ? 1 : 0,
      reason: r.reason ?? "",
      source: r.source ?? "ai",
      status: r.status ?? "pending",
      line_hash: r.lineHash ?? "",
      updated_ts: r.updatedTs ?? 0,
    });
  }
  if (typeof answer.maxTs === "number" && answer.maxTs > since) await setSyncState(key, String(answer.maxTs));
  return relations.length;
}
