// The reference relations that a memo's links make, kept in its payload.
import { findDistinctWikiLinks, memoNamePrefix, type MemoRelation } from "../content";
import { dbSelect, placeholders } from "./db";
import { memoRowToProto, type MemoRow } from "./memo-row";
import { memoRelationMemoFromProto, readPayload } from "./payload";

async function exists(name: string): Promise<boolean> {
  const rows = await dbSelect("SELECT name FROM memo WHERE name = ? AND sync_status != 'deleted' LIMIT 1", [name]);
  return rows.length > 0;
}

/** Relation cards of the rarid, by name; an empty map when the query fails. */
async function relationCards(names: readonly string[]) {
  if (names.length === 0) return new Map();
  try {
    const rows = await dbSelect<MemoRow>(`SELECT * FROM memo WHERE sync_status != 'deleted' AND name IN (${placeholders(names.length)})`, [
      ...names,
    ]);
    return new Map(rows.map((r) => [r.name, memoRelationMemoFromProto(memoRowToProto(r))]));
  } catch {
    return new Map();
  }
}

/** One reference per distinct link (target and anchor) outside code to another memo that exists here. */
export async function computeMemoRelations(name: string, content: string): Promise<MemoRelation[]> {
  const links = findDistinctWikiLinks(content).filter((l) => memoNamePrefix + l.uid !== name);
  const present = new Map<string, boolean>();
  for (const l of links) {
    const target = memoNamePrefix + l.uid;
    if (!present.has(target)) present.set(target, await exists(target));
  }
  const kept = links.filter((l) => present.get(memoNamePrefix + l.uid));
  const cards = await relationCards([...new Set(kept.map((l) => memoNamePrefix + l.uid))]);
  return kept.map((l) => {
    const target = memoNamePrefix + l.uid;
    return { memo: { name }, relatedMemo: cards.get(target) ?? { name: target }, type: "REFERENCE", targetAnchor: l.anchor };
  });
}

function relationKey(r: MemoRelation): string {
  return JSON.stringify([r.memo?.name ?? "", r.relatedMemo?.name ?? "", r.type ?? "", r.targetAnchor ?? ""]);
}

/** The old payload's incoming references to `name`, followed by the new outgoing ones, without duplicates. */
export function mergeRelations(oldPayload: string, name: string, outgoing: readonly MemoRelation[]): MemoRelation[] {
  const incoming = readPayload(oldPayload).relations.filter((r) => r.relatedMemo?.name === name && r.memo?.name !== name);
  const seen = new Set<string>();
  return [...incoming, ...outgoing].filter((r) => {
    const key = relationKey(r);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}
