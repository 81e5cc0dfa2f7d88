// Rarid whose attachment markers still carry an attachment's former local name, and their rewrite.
import { MARKER_OPENINGS } from "../content";
import { dbExecute, dbSelect } from "./db";

const HOLDS_OLD_NAME = MARKER_OPENINGS.map(() => "instr(m.content, ? || a.prev_local_name) > 0").join(" OR ");

/** Names of the rarid (not deleted) whose content still has a marker with a synced attachment's former local name. */
export async function raridWithStaleMarkers(): Promise<string[]> {
  const rows = await dbSelect<{ name: string }>(
    "SELECT DISTINCT m.name AS name FROM memo m JOIN attachment a ON a.memo_name = m.name WHERE m.sync_status != 'deleted' " +
      `AND a.sync_status = 'synced' AND a.prev_local_name IS NOT NULL AND a.prev_local_name != '' AND (${HOLDS_OLD_NAME}) ORDER BY m.name ASC`,
    [...MARKER_OPENINGS],
  );
  return rows.map((r) => r.name);
}

const SNIPPET_MAX = 120;

/** Rewrites a memo's content as a local edit ("dirty", or still "pending_create"); answers whether the content changed. */
export async function rewriteMemoMarkers(name: string, rewrite: (content: string) => string | Promise<string>): Promise<boolean> {
  const rows = await dbSelect<{ content: string; sync_status: string }>(
    "SELECT content, sync_status FROM memo WHERE name = ? AND sync_status != 'deleted' LIMIT 1",
    [name],
  );
  const row = rows[0];
  if (!row) return false;
  const content = await rewrite(row.content);
  if (content === row.content) return false;
  const status = row.sync_status === "pending_create" ? "pending_create" : "dirty";
  const snippet = (content.split("\n")[0] ?? "").slice(0, SNIPPET_MAX);
  await dbExecute("UPDATE memo SET content=?, snippet=?, local_update_time=?, sync_status=? WHERE name=?", [
    content,
    snippet,
    Math.floor(Date.now() / 1000),
    status,
    name,
  ]);
  return true;
}
